// The simulated driver: counts every request, performs those the status
// lets through by telling the listener.
#include "platform/qvhub/tRecordingDriver.h"

namespace nQVDRV100 {

tRecordingDriver::tRecordingDriver(tRequestListener listener, void* context)
    : _listener(listener), _context(context), _calls(0), _performed(0), _lastStatus(nullptr) {}

tRecordingDriver::~tRecordingDriver() {}

// Opening and closing a simulated device has nothing to do.
void tRecordingDriver::open(nQVDIAG100::tStatus2& /*status*/) {}

void tRecordingDriver::close(nQVDIAG100::tStatus2& /*status*/) {}

void tRecordingDriver::control(uint32_t request, iControlParameterBlock* input,
                               iControlParameterBlock* output, nQVDIAG100::tStatus2& status) {
  ++_calls;
  _lastStatus = &status;
  if (status.statusCode < 0) return;
  ++_performed;
  if (!_listener) return;
  const int32_t code = _listener(_context, request, input, output);
  if (code < 0) {
    status._allocateImplementationObject(code, "qvhubu", "tRecordingDriver.cpp", __LINE__, nullptr);
  }
}

uint32_t tRecordingDriver::getCallCount() const { return _calls; }

uint32_t tRecordingDriver::getPerformedCount() const { return _performed; }

const nQVDIAG100::tStatus2* tRecordingDriver::getLastStatus() const { return _lastStatus; }

}  // namespace nQVDRV100
