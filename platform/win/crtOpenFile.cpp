// fopen by a Windows path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include "platform/win/qvCrt.h"
#include "platform/win/qvwinObserver.h"

namespace {
std::atomic<uint32_t> gOpenCalls{0};
std::mutex gLastPathLock;
std::string gLastPath;

// open's flags for an fopen mode; false for a mode fopen would refuse.
bool openFlagsOf(const char* mode, int& flags, bool& truncates) {
  const bool opensForUpdate = std::strchr(mode, '+') != nullptr;
  truncates = false;
  switch (mode[0]) {
    case 'r':
      flags = opensForUpdate ? O_RDWR : O_RDONLY;
      return true;
    case 'w':
      flags = (opensForUpdate ? O_RDWR : O_WRONLY) | O_CREAT;
      truncates = true;
      return true;
    case 'a':
      flags = (opensForUpdate ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      return true;
    default:
      return false;
  }
}

// Windows opens only files by a path: its folders hold no FIFOs, devices or
// sockets. The host opens them all: a folder would fail only at the first
// read, a FIFO would wait for its writer, a device such as /dev/zero would
// never end. So the open does not wait (O_NONBLOCK), a folder is refused
// with EISDIR and anything else that is not a plain file with EACCES, as
// Windows answers a path it cannot open as a file; a plain file is then
// read and written as usual.
FILE* openPlainFile(const std::string& hostPath, const char* mode) {
  int flags = 0;
  bool truncates = false;
  if (!openFlagsOf(mode, flags, truncates)) {
    errno = EINVAL;
    return nullptr;
  }
  const int descriptor = open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  struct stat info;
  int refusal = 0;
  // The first and the last branch both keep errno, each from its own calls.
  if (fstat(descriptor, &info) != 0) {  // NOLINT(bugprone-branch-clone)
    refusal = errno;
  } else if (S_ISDIR(info.st_mode)) {
    refusal = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = EACCES;
  } else if (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0 ||
             (truncates && ftruncate(descriptor, 0) != 0)) {
    refusal = errno;
  }
  FILE* file = refusal == 0 ? fdopen(descriptor, mode) : nullptr;
  if (file == nullptr) {
    if (refusal == 0) refusal = errno;
    close(descriptor);
    errno = refusal;
  }
  return file;
}

}  // namespace

uint32_t nQVWINObserver::openFileCount() { return gOpenCalls.load(); }

std::string nQVWINObserver::lastOpenedPath() {
  std::lock_guard<std::mutex> guard(gLastPathLock);
  return gLastPath;
}

extern "C" FILE* crtOpenFile(const char* path, const char* mode) {
  ++gOpenCalls;
  if (!path || !mode) return nullptr;
  // Short of memory the open fails as fopen's would; nothing throws into
  // the caller.
  try {
    {
      std::lock_guard<std::mutex> guard(gLastPathLock);
      gLastPath = path;
    }
    return openPlainFile(nQVWINObserver::mapPath(path), mode);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return nullptr;
  }
}
