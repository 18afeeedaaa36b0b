// A module of the component whose package callback fails one event, chosen
// when it is built: the same entry template, the same classes, so that a
// refused load runs through the real runtime and loader.
#include "platform/win/qvWindows.h"
#include "source/package/windows/tmplW32.h"

#ifndef QV7730_FAILING_EVENT
#error "QV7730_FAILING_EVENT names the event the callback fails"
#endif

namespace {

const int32_t kFailure = -17;

__attribute__((noipa)) int32_t failingCallback(int32_t event) {
  return event == QV7730_FAILING_EVENT ? kFailure : 0;
}

}  // namespace

QV7730_DEFINE_DLL_MAIN(failingCallback)
