// The finalization hook of the 7730 chassis: sends control request 1, without
// parameters, to the driver.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverControl.h"
#include "platform/qvkom/tObject.h"
#include "source/komMembers.h"

namespace nQV7730 {

class t7730Finalizer : public virtual nQVKOM100::tObject,
                       public virtual nQVDRV120::iDriverFinalizer {
  QV7730_DECLARE_OBJECT_MODEL_MEMBERS(t7730Finalizer)

  void finalize(nQVDRV100::iDriverControl& driver, nQVDIAG100::tStatus2& status) override;
};

}  // namespace nQV7730
