// fopen by a Windows path.
#include <atomic>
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
  return std::fopen(nQVWINObserver::mapPath(path).c_str(), mode);
}
