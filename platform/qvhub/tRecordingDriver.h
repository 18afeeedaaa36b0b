// A simulated device driver: it performs every request it is given by
// telling a listener about it, and keeps count. It follows the status
// convention: nothing is performed while the status holds an error, and a
// request the listener could not take is recorded in the status as the
// listener's error, located in this library, as a real driver records its
// failures.
#pragma once
#include <cstdint>
#include "platform/qvhub/iDriverControl.h"

namespace nQVDRV100 {

class QVHUB_API tRecordingDriver : public iDriverControl {
 public:
  // input and output are null for no block. Gives 0, or a negative code
  // when the request could not be taken (kOslErrOutOfMemory when memory ran
  // out); it must not throw, since it is called from inside the caller's
  // module.
  typedef int32_t (*tRequestListener)(void* context, uint32_t request,
                                      const iControlParameterBlock* input,
                                      const iControlParameterBlock* output);

  tRecordingDriver(tRequestListener listener, void* context);
  ~tRecordingDriver() override;

  void open(nQVDIAG100::tStatus2& status) override;
  void close(nQVDIAG100::tStatus2& status) override;
  void control(uint32_t request, iControlParameterBlock* input, iControlParameterBlock* output,
               nQVDIAG100::tStatus2& status) override;

  // Calls of control, performed or not.
  uint32_t getCallCount() const;
  // Calls the status let through, whether or not the listener took them.
  uint32_t getPerformedCount() const;
  // The status object the last call of control was given, or null.
  const nQVDIAG100::tStatus2* getLastStatus() const;

 private:
  tRequestListener _listener;
  void* _context;
  uint32_t _calls;
  uint32_t _performed;
  const nQVDIAG100::tStatus2* _lastStatus;
};

}  // namespace nQVDRV100
