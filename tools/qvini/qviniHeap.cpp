// qvini's own heap requests, counted with the INI library's for
// --refuse-allocation. The global operator new and delete are replaced here,
// in the same file as the refusal that every command takes, so that any
// program linking qvini's command links them too: qvini and its tests. The
// library's C heap is counted by the library; qvini itself makes no C heap
// call of its own beyond these.
#include "tools/qvini/qviniHeap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "ini/ini.h"

namespace {

// The request to refuse while a refusal is set (0: none), and the number of
// qvini's own requests since it was set. Constant-initialised: operator new
// runs before any constructor of static storage.
std::atomic<uint64_t> gRefused{0};
std::atomic<uint64_t> gOwnRequests{0};
std::atomic<uint64_t> gLastRequests{0};

// Numbers one request of qvini's own among all; false for the refused one.
// The library numbers only its own requests, so its refusal is moved on by
// one with each of ours before it: its request that comes N-th over both is
// the one it refuses.
bool mayServe() {
  const uint64_t refused = gRefused.load(std::memory_order_relaxed);
  if (refused == 0) return true;
  const uint64_t own = gOwnRequests.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t number = own + iniHeapAllocationCount();
  if (number == refused) {
    // The library's refusal stood at its next request: moved out of reach,
    // so that one request is refused, not two.
    iniHeapRefuse(UINT64_MAX);
    return false;
  }
  if (number < refused) iniHeapRefuse(refused - own);
  return true;
}

void* allocateOrNull(size_t size) noexcept {
  if (!mayServe()) return nullptr;
  // 0 bytes are served as 1: every new gives a distinct block.
  return std::malloc(size ? size : 1);
}

void* allocate(size_t size) {
  if (!mayServe()) throw std::bad_alloc();
  for (;;) {
    void* block = std::malloc(size ? size : 1);
    if (block) return block;
    // A real shortage: the handler may free memory, as the standard's new does.
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

namespace nQVIni {

tAllocationRefusal::tAllocationRefusal(uint64_t number) {
  iniHeapResetCounters();
  gOwnRequests.store(0, std::memory_order_relaxed);
  iniHeapRefuse(number);
  gRefused.store(number, std::memory_order_relaxed);
}

tAllocationRefusal::~tAllocationRefusal() {
  if (gRefused.load(std::memory_order_relaxed) != 0)
    gLastRequests.store(gOwnRequests.load(std::memory_order_relaxed) + iniHeapAllocationCount(),
                        std::memory_order_relaxed);
  gRefused.store(0, std::memory_order_relaxed);
  iniHeapResetCounters();
}

uint64_t lastCommandRequests() { return gLastRequests.load(std::memory_order_relaxed); }

}  // namespace nQVIni

// Every form but the over-aligned ones, which keep the standard library's own
// pair (qvini has no over-aligned type): each new here takes its block from
// malloc, and each delete gives it back to free.
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
