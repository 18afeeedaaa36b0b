// Shared inside the native Windows layer only; nothing outside includes it.
#pragma once
#include <mutex>
#include <string>
#include "platform/win/qvWindows.h"

namespace nQVWINInternal {

// The Windows error codes this layer sets.
const DWORD kErrorFileNotFound = 2;
const DWORD kErrorPathNotFound = 3;
const DWORD kErrorAccessDenied = 5;
const DWORD kErrorInvalidHandle = 6;
const DWORD kErrorNotEnoughMemory = 8;
const DWORD kErrorInvalidParameter = 87;
const DWORD kErrorInsufficientBuffer = 122;
const DWORD kErrorModNotFound = 126;
const DWORD kErrorProcNotFound = 127;
const DWORD kErrorDllInitFailed = 1114;

void setLastError(DWORD code);

// Held around every DllMain call and every change of the module list, as the
// Windows loader does, so notifications reach modules one at a time.
std::recursive_mutex& loaderLock();

// The host path of the running program.
bool executablePath(std::string& path);

// The host path of a loaded module; false for a handle the loader does not
// hold.
bool loadedModulePath(HMODULE module, std::string& path);

// DllMain(DLL_THREAD_ATTACH) of every loaded module in load order, and
// DllMain(DLL_THREAD_DETACH) in the reverse order; both take the loader lock.
void notifyThreadAttach();
void notifyThreadDetach();

}  // namespace nQVWINInternal
