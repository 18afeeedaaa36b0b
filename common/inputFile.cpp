#include "common/inputFile.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace nQVCommon {

#if defined(_WIN32)

std::string specialFileKind(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Wine answers ERROR_INVALID_PARAMETER for a FIFO, a device or a socket;
    // only a path that is not there goes to the loader unopened.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_INVALID_DRIVE)
      return "";
  }
  // No access rights asked: opening for attributes only does not wait for a
  // FIFO's writer.
  const HANDLE file =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Wine opens a Unix socket as a device that is not there
    // (ERROR_NO_SUCH_DEVICE, which mingw's headers lack).
    constexpr DWORD kNoSuchDevice = 433;
    return GetLastError() == kNoSuchDevice ? "a socket" : "";
  }
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  switch (type) {
    case FILE_TYPE_CHAR:
      return "a device";
    case FILE_TYPE_PIPE:
      return "a FIFO";
    default:
      return "";
  }
}

#else

std::string specialFileKind(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return "";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "";
}

#endif

}  // namespace nQVCommon
