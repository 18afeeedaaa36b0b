// qvini's own heap requests, counted with the INI library's for
// --refuse-allocation. The global operator new and delete are replaced here,
// in the same file as the refusal that every command takes, so that any
// program linking qvini's command links them too: qvini and its tests. The
// library's C heap is counted by the library; qvini itself makes no C heap
// call of its own beyond these.
#include "tools/qvini/qviniHeap.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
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
// the one it refuses. A request made while an exception unwinds the stack
// is counted but never refused: the destructors that make it cannot fail.
bool mayServe() {
  const uint64_t refused = gRefused.load(std::memory_order_relaxed);
  if (refused == 0) return true;
  const uint64_t own = gOwnRequests.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t number = own + iniHeapAllocationCount();
  if (number == refused && std::uncaught_exceptions() == 0) {
    // The library's refusal stood at its next request: moved out of reach,
    // so that one request is refused, not two.
    iniHeapRefuse(UINT64_MAX);
    return false;
  }
  if (number < refused) iniHeapRefuse(refused - own);
  return true;
}

// Destructors that run while an exception unwinds the stack may ask for
// memory (nlohmann's JSON values do, to take themselves apart), and a
// destructor that finds none ends the process. When the C heap has none
// left then, the block comes from this reserve of the program's own. Its
// blocks are never reused one by one; the reserve starts afresh once all of
// them are given back. qvini runs on one thread.
constexpr size_t kReserveSize = 1 << 20;  // a JSON value of 65 536 members takes itself apart in it
alignas(std::max_align_t) unsigned char gReserve[kReserveSize];
size_t gReserveUsed = 0;
size_t gReserveBlocks = 0;

void* fromReserve(size_t size) noexcept {
  constexpr size_t kAlignment = alignof(std::max_align_t);
  const size_t rounded = (size + kAlignment - 1) / kAlignment * kAlignment;
  if (rounded < size || rounded > kReserveSize - gReserveUsed) return nullptr;
  void* block = gReserve + gReserveUsed;
  gReserveUsed += rounded;
  ++gReserveBlocks;
  return block;
}

// False for a block that is not the reserve's.
bool toReserve(void* block) noexcept {
  unsigned char* const bytes = static_cast<unsigned char*>(block);
  if (bytes < gReserve || bytes >= gReserve + kReserveSize) return false;
  if (--gReserveBlocks == 0) gReserveUsed = 0;
  return true;
}

void* served(size_t size) noexcept {
  // 0 bytes are served as 1: every new gives a distinct block.
  void* block = std::malloc(size ? size : 1);
  if (!block && std::uncaught_exceptions() > 0) block = fromReserve(size ? size : 1);
  return block;
}

void* allocateOrNull(size_t size) noexcept {
  if (!mayServe()) return nullptr;
  return served(size);
}

void* allocate(size_t size) {
  if (!mayServe()) throw std::bad_alloc();
  for (;;) {
    void* block = served(size);
    if (block) return block;
    // A real shortage: the handler may free memory, as the standard's new does.
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void release(void* block) noexcept {
  if (!toReserve(block)) std::free(block);
}

}  // namespace

namespace nQVIni {

// Without a number the heap is left alone, so that it keeps no counts: a
// plain run pays nothing for them, and a refusal of 0 inside another one
// leaves that one counting.
tAllocationRefusal::tAllocationRefusal(uint64_t number) : _counts(number != 0) {
  if (!_counts) return;
  iniHeapResetCounters();
  gOwnRequests.store(0, std::memory_order_relaxed);
  iniHeapRefuse(number);
  gRefused.store(number, std::memory_order_relaxed);
}

tAllocationRefusal::~tAllocationRefusal() {
  if (!_counts) return;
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
// malloc (or the reserve), and each delete gives it back there.
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
