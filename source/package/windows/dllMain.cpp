// The module's entry and its package callback, which has no work for any
// event. The callback is kept a real call at every delivery (no inlining,
// no interprocedural folding of its result), so that each delivery happens
// as a call a debugger or the framework's tracer can see.
#include "platform/win/qvWindows.h"
#include "source/package/windows/tmplW32.h"

namespace {

__attribute__((noipa)) int32_t packageCallback(int32_t) { return 0; }

}  // namespace

QV7730_DEFINE_DLL_MAIN(packageCallback)
