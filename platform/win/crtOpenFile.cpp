// fopen by a Windows path.
#include <atomic>
#include <cstdio>
#include "platform/win/qvCrt.h"
#include "platform/win/qvwinObserver.h"

namespace {
std::atomic<uint32_t> openCalls{0};
}

uint32_t nQVWINObserver::openFileCount() { return openCalls.load(); }

extern "C" FILE* crtOpenFile(const char* path, const char* mode) {
  ++openCalls;
  if (!path || !mode) return nullptr;
  return std::fopen(nQVWINObserver::mapPath(path).c_str(), mode);
}
