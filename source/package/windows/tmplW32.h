// The module entry: turns the system's process and thread notifications into
// the six events of the module's package "ssMain", delivered to a package
// callback. A template over the callback, so that a module with a callback
// that fails can be built from the very same entry.
//
// The C++ runtime brackets these steps: its start-up (which registers the
// classes) runs before the process attach, and its exit handlers after the
// process detach. A start-up that failed runs no attach step: the load is
// refused, and the exit handlers remove what the start-up registered. When the attach fails, the
// runtime sends the detach itself right away and drops the system's later one, so the detach steps
// run once.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/qvosl/qvoslServices.h"
#include "platform/win/qvWindows.h"
#include "source/package/windows/moduleDescriptor.h"
#include "source/startup.h"

namespace nQV7730 {

template <tPackageCallback packageCallback>
class tmplW32 {
 public:
  static BOOL dllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

 private:
  static const uint32_t kModulePathCapacity = 260;
  static const int32_t kLogLevel = 10;

  static BOOL processAttach(HINSTANCE instance);
  static BOOL threadAttach(HINSTANCE instance);
  static void processDetach();
  static int32_t logAndDeliver(int32_t event);
  static void deliverAndLog(int32_t event);
  static void fetchModulePath(HINSTANCE instance);

  static bool event0Succeeded;
  static bool event2Succeeded;
  static char modulePathBuffer[kModulePathCapacity];
};

template <tPackageCallback packageCallback>
bool tmplW32<packageCallback>::event0Succeeded = false;
template <tPackageCallback packageCallback>
bool tmplW32<packageCallback>::event2Succeeded = false;
template <tPackageCallback packageCallback>
char tmplW32<packageCallback>::modulePathBuffer[kModulePathCapacity] = {};

namespace nQVTmplW32 {
const char kPackageName[] = "ssMain";
const char kLogComponent[] = "davud32a";
const char kProcessAttachLocation[] = ".\\source\\package\\windows\\tmplW32:84 - ";
const char kProcessAttachMessage[] = "DllMain(DLL_PROCESS_ATTACH) of %s failed with status %d\n";
const char kThreadAttachLocation[] = ".\\source\\package\\windows\\tmplW32:94 - ";
const char kThreadAttachMessage[] = "DllMain(DLL_THREAD_ATTACH) of %s failed with status %d\n";
const char kUnknownModulePath[] = "Unknown";
}  // namespace nQVTmplW32

template <tPackageCallback packageCallback>
BOOL tmplW32<packageCallback>::dllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return processAttach(instance);
    case DLL_THREAD_ATTACH:
      return threadAttach(instance);
    case DLL_THREAD_DETACH:
      packageCallback(5);
      return TRUE;
    case DLL_PROCESS_DETACH:
      processDetach();
      return TRUE;
    default:
      return TRUE;
  }
}

// Events 0 and 2 open the package; each is logged before it is delivered.
template <tPackageCallback packageCallback>
BOOL tmplW32<packageCallback>::processAttach(HINSTANCE instance) {
  if (!startupSucceeded()) return FALSE;
  event0Succeeded = false;
  event2Succeeded = false;
  int32_t status = logAndDeliver(0);
  if (status >= 0) {
    event0Succeeded = true;
    status = logAndDeliver(2);
    if (status >= 0) {
      event2Succeeded = true;
      return TRUE;
    }
  }
  fetchModulePath(instance);
  _oslLogEvent(nQVTmplW32::kLogComponent, nQVTmplW32::kProcessAttachLocation, kLogLevel, "",
               nQVTmplW32::kProcessAttachMessage, modulePathBuffer, status);
  return FALSE;
}

// The system ignores a failed thread attach; the failure is only logged.
template <tPackageCallback packageCallback>
BOOL tmplW32<packageCallback>::threadAttach(HINSTANCE instance) {
  const int32_t status = packageCallback(4);
  if (status >= 0) return TRUE;
  fetchModulePath(instance);
  _oslLogEvent(nQVTmplW32::kLogComponent, nQVTmplW32::kThreadAttachLocation, kLogLevel, "",
               nQVTmplW32::kThreadAttachMessage, modulePathBuffer, status);
  return FALSE;
}

// Each pair closes only if it opened, in the reverse order of opening.
template <tPackageCallback packageCallback>
void tmplW32<packageCallback>::processDetach() {
  if (event2Succeeded) deliverAndLog(3);
  if (event0Succeeded) deliverAndLog(1);
}

template <tPackageCallback packageCallback>
int32_t tmplW32<packageCallback>::logAndDeliver(int32_t event) {
  _pkgModulePackageEventLog(event, moduleFileName, moduleBuildText, nQVTmplW32::kPackageName,
                            packageCallback);
  return packageCallback(event);
}

template <tPackageCallback packageCallback>
void tmplW32<packageCallback>::deliverAndLog(int32_t event) {
  packageCallback(event);
  _pkgModulePackageEventLog(event, moduleFileName, moduleBuildText, nQVTmplW32::kPackageName,
                            packageCallback);
}

template <tPackageCallback packageCallback>
void tmplW32<packageCallback>::fetchModulePath(HINSTANCE instance) {
  if (GetModuleFileNameA(instance, modulePathBuffer, kModulePathCapacity) == 0) {
    std::strncpy(modulePathBuffer, nQVTmplW32::kUnknownModulePath, kModulePathCapacity);
  }
  modulePathBuffer[kModulePathCapacity - 1] = '\0';
}

}  // namespace nQV7730

// Defines the module's entry over the template with the given callback. The
// Windows runtime finds it by its name and calling convention; the native
// loader looks it up as an export.
#if defined(_WIN32)
#define QV7730_DEFINE_DLL_MAIN(packageCallback)                                       \
  extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) { \
    return nQV7730::tmplW32<packageCallback>::dllMain(instance, reason, reserved);    \
  }
#else
#define QV7730_DEFINE_DLL_MAIN(packageCallback)                                                    \
  extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, \
                                                                 LPVOID reserved) {                \
    return nQV7730::tmplW32<packageCallback>::dllMain(instance, reason, reserved);                 \
  }
#endif
