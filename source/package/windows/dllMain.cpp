// The module's entry and its package callback, which has no work for any
// event. The callback is kept a real call at every delivery (no inlining,
// no interprocedural folding of its result), so that each delivery happens
// as a call a debugger or the framework's tracer can see.
#include "platform/win/qvWindows.h"
#include "source/package/windows/tmplW32.h"
#include "source/qv7730Api.h"

namespace {

__attribute__((noipa)) int32_t packageCallback(int32_t) { return 0; }

}  // namespace

#if defined(_WIN32)
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
#else
// The native loader finds the entry by this name.
extern "C" QV7730_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
#endif
  return nQV7730::tmplW32<packageCallback>::dllMain(instance, reason, reserved);
}
