// The framework's handle on one device driver, as the initialization hook
// sees it.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iControlParameterBlock.h"
#include "platform/qvhub/iDriverControl.h"
#include "platform/qvkom/tGUID.h"

namespace nQVDRV100 {

class QVHUB_API tDriverProxy {
 public:
  // A proxy for the device with that GUID, whose requests reach driver.
  tDriverProxy(const nQVKOM100::tGUID& device, iDriverControl& driver);
  ~tDriverProxy();

  // The device's GUID, valid whatever the status holds.
  const nQVKOM100::tGUID& getDeviceGUID(nQVDIAG100::tStatus2& status);
  // Performs the request on the driver; nothing while the status holds an
  // error.
  void control(uint32_t request, iControlParameterBlock* input, iControlParameterBlock* output,
               nQVDIAG100::tStatus2& status);

 private:
  tDriverProxy(const tDriverProxy&) = delete;
  tDriverProxy& operator=(const tDriverProxy&) = delete;

  nQVKOM100::tGUID* _device;
  iDriverControl* _driver;
};

}  // namespace nQVDRV100
