// The hook the framework calls when it initializes a device driver.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvkom/tObject.h"

namespace nQVDRV100 {

class QVHUB_API iDriverInitializer : public virtual nQVKOM100::tObject {
 public:
  static const unsigned long ___classID;

  virtual void initialize(tDriverProxy& driver, nQVDIAG100::tStatus2& status) = 0;
  virtual ~iDriverInitializer();

  // The part of the object that the ID names: this interface part for its own
  // ID, else what tObject's cast gives.
  static const void* ___CPPKRLCast(const iDriverInitializer* object, nQVKOM100::tClassID classID);
};

}  // namespace nQVDRV100
