#include "source/t7730Finalizer.h"

#include "source/komGlue.h"
#include "systemFile/driverRequests.h"

namespace nQV7730 {

QV7730_DEFINE_OBJECT_MODEL_MEMBERS(t7730Finalizer, nQVDRV120::iDriverFinalizer)

// The finalize request goes out whatever the status holds: the control
// operation itself does nothing once the status holds an error.
void t7730Finalizer::finalize(nQVDRV100::iDriverControl& driver, nQVDIAG100::tStatus2& status) {
  driver.control(nQVSystemFile::kFinalizeRequest, nullptr, nullptr, status);
}

}  // namespace nQV7730
