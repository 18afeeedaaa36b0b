// What the inline heap calls of iniHeap.h keep: the counts that the heap
// seam (iniHeapSeam.h) reads, and whether a call must take the slow way
// past it. Nothing here is for callers.
//
// Only a process that uses the seam pays for the counts: until something
// refuses, records or reads them (the tests, the fuzzers, qvini's
// --refuse-allocation, the benchmark's recording), a heap call is one
// test of a flag and the C heap, with no locked instruction.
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
  // Set for good by the first call of the seam that refuses an allocation,
  // resets or reads the counts: from then on every heap call is counted.
  std::atomic<bool> counting;
  // Counting, or a recorder set: a call takes the slow way past the seam.
  std::atomic<bool> watched;
};
extern tState gState;

// A call made while watched: numbered, refused, recorded and counted.
void* watchedCall(int32_t kind, size_t size, void* block);

inline bool watched() { return gState.watched.load(std::memory_order_relaxed); }
}  // namespace nIniHeap
