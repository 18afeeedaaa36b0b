// The C heap as the INI library uses it. Every record, text, list block and
// buffer of the library is taken and given back through these four calls, so
// that tests can refuse any one allocation and count the blocks still held.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline void* iniHeapAllocate(size_t size);
inline void* iniHeapAllocateZeroed(size_t count, size_t size);
// A null block is allocated afresh; on failure the old block stays valid.
inline void* iniHeapReallocate(void* block, size_t size);
inline void iniHeapRelease(void* block);

// Test seam. Allocations (allocate, zero-allocate, reallocate) are numbered
// from 1 since the last iniHeapResetCounters; the one numbered `number` is
// refused (null), the others are served. 0 refuses none.
void iniHeapRefuse(uint64_t number);
void iniHeapResetCounters();
// Allocation calls since the last reset, refused ones included.
uint64_t iniHeapAllocationCount();
// Blocks taken and not yet released. Not reset: a test compares it before
// and after the work it checks.
int64_t iniHeapLiveBlocks();

// The kinds of call a recorder is told of.
constexpr int32_t iniHeapCallAllocate = 0;
constexpr int32_t iniHeapCallAllocateZeroed = 1;
constexpr int32_t iniHeapCallReallocate = 2;
constexpr int32_t iniHeapCallRelease = 3;
// Told of every call after it was served: its kind, the bytes asked for
// (count × size when zeroed; 0 for a release), the block it gave (null when
// refused or released) and the block it was given (reallocate, release).
typedef void (*tIniHeapRecorder)(void* context, int32_t kind, size_t size, const void* block,
                                 const void* previous);
// Benchmark seam: sets the recorder, or with null stops recording.
void iniHeapRecord(tIniHeapRecorder recorder, void* context);

// The calls are inline: a load makes tens of thousands of them, and all but
// the watched ones (a refusal or a recorder set) are a count and the C heap.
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

void* watchedCall(int32_t kind, size_t size, void* block);

inline void* counted(void* block) {
  if (block) gState.liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

inline bool watched() { return gState.watched.load(std::memory_order_relaxed); }

inline void countCall() { gState.allocationCount.fetch_add(1, std::memory_order_relaxed); }
}  // namespace nIniHeap

// A request for 0 bytes is served as 1, so that null always means refused.
inline void* iniHeapAllocate(size_t size) {
  if (nIniHeap::watched()) return nIniHeap::watchedCall(iniHeapCallAllocate, size, nullptr);
  nIniHeap::countCall();
  return nIniHeap::counted(std::malloc(size ? size : 1));
}

inline void* iniHeapAllocateZeroed(size_t count, size_t size) {
  if (count == 0 || size == 0) count = size = 1;
  if (nIniHeap::watched()) {
    // The recorder is told the total; calloc's count and size are served as
    // one block of it.
    if (size > SIZE_MAX / count)
      size = SIZE_MAX;
    else
      size *= count;
    return nIniHeap::watchedCall(iniHeapCallAllocateZeroed, size, nullptr);
  }
  nIniHeap::countCall();
  return nIniHeap::counted(std::calloc(count, size));
}

inline void* iniHeapReallocate(void* block, size_t size) {
  if (nIniHeap::watched()) return nIniHeap::watchedCall(iniHeapCallReallocate, size, block);
  nIniHeap::countCall();
  if (!block) return nIniHeap::counted(std::malloc(size ? size : 1));
  return std::realloc(block, size ? size : 1);
}

inline void iniHeapRelease(void* block) {
  if (!block) return;
  if (nIniHeap::watched()) {
    nIniHeap::watchedCall(iniHeapCallRelease, 0, block);
    return;
  }
  nIniHeap::gState.liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}
