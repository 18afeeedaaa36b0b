#include "tests/host/refusedHeap.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#if !defined(_WIN32)
#include <dlfcn.h>
#include <execinfo.h>
#endif

namespace {

std::atomic<uint64_t> gRequestsUntilRefusal{0};
std::atomic<bool> gRefused{false};

#if defined(_WIN32)
// Every module has its own heap: what this program asks for is its own.
bool askedByThisProgram() { return true; }
#else
// Natively the platform libraries and the module share this allocator, and
// even the template code that this program holds. A request made while any
// of them is on the stack is not this program's own to refuse (natively,
// then, neither is a listener's that they call): the refusal moves on to the
// next request.
bool askedByThisProgram() {
  void* frames[128];
  const int depth = backtrace(frames, 128);
  for (int i = 0; i < depth; ++i) {
    Dl_info info;
    if (dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr &&
        std::strstr(info.dli_fname, "/libqv") != nullptr) {
      return false;
    }
  }
  return true;
}
#endif

bool refuseThisRequest() {
  uint64_t left = gRequestsUntilRefusal.load();
  while (left > 0) {
    if (left == 1 && !askedByThisProgram()) return false;
    if (gRequestsUntilRefusal.compare_exchange_weak(left, left - 1)) {
      if (left != 1) return false;
      gRefused = true;
      return true;
    }
  }
  return false;
}

void* take(std::size_t size) noexcept {
  if (refuseThisRequest()) return nullptr;
  return std::malloc(size ? size : 1);
}

void* takeOrThrow(std::size_t size) {
  void* block = take(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace nQVTest {

void refuseHeapRequest(uint64_t nth) {
  if (nth > 0) gRefused = false;
  gRequestsUntilRefusal = nth;
}

bool heapRequestRefused() { return gRefused.load(); }

}  // namespace nQVTest

void* operator new(std::size_t size) { return takeOrThrow(size); }
void* operator new[](std::size_t size) { return takeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
