// fopen by a Windows path.
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include "platform/win/qvCrt.h"
#include "platform/win/qvwinObserver.h"

namespace {
std::atomic<uint32_t> openCalls{0};
std::mutex lastPathLock;
std::string lastPath;
}  // namespace

uint32_t nQVWINObserver::openFileCount() { return openCalls.load(); }

std::string nQVWINObserver::lastOpenedPath() {
  std::lock_guard<std::mutex> guard(lastPathLock);
  return lastPath;
}

extern "C" FILE* crtOpenFile(const char* path, const char* mode) {
  ++openCalls;
  if (!path || !mode) return nullptr;
  {
    std::lock_guard<std::mutex> guard(lastPathLock);
    lastPath = path;
  }
  // Windows cannot open a folder as a file; the host can, and would only
  // fail at the first read.
  const std::string hostPath = nQVWINObserver::mapPath(path);
  struct stat info;
  if (stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  return std::fopen(hostPath.c_str(), mode);
}
