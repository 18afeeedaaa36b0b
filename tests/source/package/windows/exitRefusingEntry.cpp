// A module of the component whose runtime refuses exit handlers from the
// one numbered QV7730_REFUSED_EXIT_HANDLER on, as a runtime short of memory
// would. The module is linked with --wrap=qvModuleAtExit, so that every exit
// handler the component installs comes here; the component and its entry
// are the real ones.

#include "platform/win/qvWindows.h"
#include "source/package/windows/tmplW32.h"

#ifndef QV7730_REFUSED_EXIT_HANDLER
#error "QV7730_REFUSED_EXIT_HANDLER numbers the first exit handler the runtime refuses"
#endif

extern "C" int __real_qvModuleAtExit(void (*handler)());

extern "C" int __wrap_qvModuleAtExit(void (*handler)()) {
  // Start-up runs on one thread, before anything else in the module.
  static int gCalls = 0;
  if (++gCalls >= QV7730_REFUSED_EXIT_HANDLER) return -1;
  return __real_qvModuleAtExit(handler);
}

namespace {

__attribute__((noipa)) int32_t packageCallback(int32_t) { return 0; }

}  // namespace

QV7730_DEFINE_DLL_MAIN(packageCallback)
