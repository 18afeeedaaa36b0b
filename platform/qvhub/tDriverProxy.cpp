// The framework's handle on a driver. It keeps its own copy of the device's
// GUID, made in this library, so the caller's may go away.
#include "platform/qvhub/tDriverProxy.h"

namespace nQVDRV100 {

tDriverProxy::tDriverProxy(const nQVKOM100::tGUID& device, iDriverControl& driver)
    : _device(new nQVKOM100::tGUID(device)), _driver(&driver) {}

tDriverProxy::~tDriverProxy() { delete _device; }

const nQVKOM100::tGUID& tDriverProxy::getDeviceGUID(nQVDIAG100::tStatus2& /*status*/) {
  return *_device;
}

void tDriverProxy::control(uint32_t request, iControlParameterBlock* input,
                           iControlParameterBlock* output, nQVDIAG100::tStatus2& status) {
  if (status.statusCode < 0) return;
  _driver->control(request, input, output, status);
}

}  // namespace nQVDRV100
