#include "ini/iniHeap.h"

#include <atomic>
#include <cstdlib>

namespace {
// Atomic so that documents loaded on different threads don't race on the
// counters; the library itself takes no locks.
std::atomic<uint64_t> gAllocationCount{0};
std::atomic<uint64_t> gRefused{0};
std::atomic<int64_t> gLiveBlocks{0};

bool refuseThisOne() {
  const uint64_t number = gAllocationCount.fetch_add(1, std::memory_order_relaxed) + 1;
  return number == gRefused.load(std::memory_order_relaxed);
}

void* counted(void* block) {
  if (block) gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}
}  // namespace

// A request for 0 bytes is served as 1, so that null always means refused.
void* iniHeapAllocate(size_t size) {
  if (refuseThisOne()) return nullptr;
  return counted(std::malloc(size ? size : 1));
}

void* iniHeapAllocateZeroed(size_t count, size_t size) {
  if (refuseThisOne()) return nullptr;
  if (count == 0 || size == 0) count = size = 1;
  return counted(std::calloc(count, size));
}

void* iniHeapReallocate(void* block, size_t size) {
  if (refuseThisOne()) return nullptr;
  if (!block) return counted(std::malloc(size ? size : 1));
  return std::realloc(block, size ? size : 1);
}

void iniHeapRelease(void* block) {
  if (!block) return;
  gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

void iniHeapRefuse(uint64_t number) { gRefused.store(number, std::memory_order_relaxed); }

void iniHeapResetCounters() {
  gAllocationCount.store(0, std::memory_order_relaxed);
  gRefused.store(0, std::memory_order_relaxed);
}

uint64_t iniHeapAllocationCount() { return gAllocationCount.load(std::memory_order_relaxed); }

int64_t iniHeapLiveBlocks() { return gLiveBlocks.load(std::memory_order_relaxed); }
