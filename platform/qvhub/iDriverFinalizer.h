// The hook the framework calls when it finalizes a device driver.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverControl.h"
#include "platform/qvkom/tObject.h"

namespace nQVDRV120 {

class QVHUB_API iDriverFinalizer : public virtual nQVKOM100::tObject {
 public:
  static const unsigned long ___classID;

  virtual void finalize(nQVDRV100::iDriverControl& driver, nQVDIAG100::tStatus2& status) = 0;
  virtual ~iDriverFinalizer();

  static const void* ___CPPKRLCast(const iDriverFinalizer* object, nQVKOM100::tClassID classID);
};

}  // namespace nQVDRV120
