// What the inline heap calls of iniHeap.h keep: the counts that the heap
// seam (iniHeapSeam.h) reads, and whether a call must take the slow way
// past it. Nothing here is for callers.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// The kinds of heap call, as a recorder is told of them.
constexpr int32_t iniHeapCallAllocate = 0;
constexpr int32_t iniHeapCallAllocateZeroed = 1;
constexpr int32_t iniHeapCallReallocate = 2;
constexpr int32_t iniHeapCallRelease = 3;

namespace nIniHeap {
struct tState {
  // Atomic so that documents loaded on different threads don't race on the
  // counters; the library itself takes no locks.
  std::atomic<uint64_t> allocationCount;
  std::atomic<uint64_t> refused;
  std::atomic<int64_t> liveBlocks;
  std::atomic<bool> watched;  // a refusal or a recorder is set
};
extern tState gState;

// A call made while a refusal or a recorder is set.
void* watchedCall(int32_t kind, size_t size, void* block);

inline void* counted(void* block) {
  if (block) gState.liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

inline bool watched() { return gState.watched.load(std::memory_order_relaxed); }

inline void countCall() { gState.allocationCount.fetch_add(1, std::memory_order_relaxed); }
}  // namespace nIniHeap
