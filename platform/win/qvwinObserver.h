// Settings and records of the native Windows layer, for the tests and the
// framework harness. Native flavour only.
#pragma once
#include <cstdint>
#include <string>
#include "platform/win/qvwinApi.h"

namespace nQVWINObserver {

// The text GetWindowsDirectoryA answers; null makes it fail (answer 0).
QVWIN_API void setWindowsDirectory(const char* directory);
// Where a drive letter's root lies on the host ("C:\x" maps to root + "/x").
// A path that starts with a backslash uses drive C. Without a root for the
// drive, "X:" is dropped and the rest taken from the host's root. A null
// root forgets the drive's.
QVWIN_API void setDriveRoot(char drive, const char* root);
// The host path a Windows path maps to.
QVWIN_API std::string mapPath(const char* windowsPath);
// Off: every path is the host's own and stays as it is, for a program such
// as qvini whose paths are the ones its user typed. On at the start; gives
// the setting before.
QVWIN_API bool setPathsMapped(bool mapped);
// When set, GetModuleFileNameA fails (answers 0) for every module.
QVWIN_API void setModuleFileNameFails(bool fails);
// When set, FindFirstFileA finds nothing (error 2) for every path, while
// files still open: a file whose times cannot be read.
QVWIN_API void setFindFirstFileFails(bool fails);
// Calls of FindFirstFileA, GetWindowsDirectoryA and crtOpenFile so far.
QVWIN_API uint32_t findFirstFileCount();
QVWIN_API uint32_t windowsDirectoryCount();
QVWIN_API uint32_t openFileCount();
// The Windows path crtOpenFile was last given, before mapping.
QVWIN_API std::string lastOpenedPath();

}  // namespace nQVWINObserver
