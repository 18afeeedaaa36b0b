#include "ini/internal/iniHeap.h"
#include "ini/internal/iniHeapSeam.h"

namespace nIniHeap {
tState gState{};

namespace {
std::atomic<tIniHeapRecorder> gRecorder{nullptr};
std::atomic<void*> gRecorderContext{nullptr};

void updateWatched() {
  const bool watching = gState.counting.load(std::memory_order_relaxed) ||
                        gRecorder.load(std::memory_order_relaxed) != nullptr;
  gState.watched.store(watching, std::memory_order_relaxed);
}

// The counts start with the first call that refuses, resets or reads them,
// and every call after it is counted: a block taken before goes uncounted,
// and so must not be released after that call by one who compares counts.
void startCounting() {
  if (gState.counting.load(std::memory_order_relaxed)) return;
  gState.counting.store(true, std::memory_order_relaxed);
  updateWatched();
}

void* counted(void* block) {
  if (block) gState.liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void record(int32_t kind, size_t size, const void* block, const void* previous) {
  const tIniHeapRecorder recorder = gRecorder.load(std::memory_order_relaxed);
  if (recorder)
    recorder(gRecorderContext.load(std::memory_order_relaxed), kind, size, block, previous);
}
}  // namespace

// The calls with a refusal or a recorder set: numbered as the inline ones
// count them, refused when their number is the refused one.
void* watchedCall(int32_t kind, size_t size, void* block) {
  if (kind == iniHeapCallRelease) {
    // Told before the block is gone, so that no freed pointer is passed on.
    record(kind, 0, nullptr, block);
    gState.liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
    return nullptr;
  }
  const uint64_t number = gState.allocationCount.fetch_add(1, std::memory_order_relaxed) + 1;
  void* served = nullptr;
  if (number != gState.refused.load(std::memory_order_relaxed)) {
    // A reallocation of no block is an allocation.
    if (kind == iniHeapCallAllocateZeroed)
      served = counted(std::calloc(1, size));
    else if (kind == iniHeapCallAllocate || !block)
      served = counted(std::malloc(size ? size : 1));
    else
      served = std::realloc(block, size ? size : 1);
  }
  // The old address goes to the recorder as the block's identity only; it is
  // never read through once the reallocation has moved the block.
  record(kind, size, served, block);  // NOLINT(clang-analyzer-unix.Malloc)
  return served;
}
}  // namespace nIniHeap

void iniHeapRefuse(uint64_t number) {
  // Refusing none asks for no counts.
  if (number != 0) nIniHeap::startCounting();
  nIniHeap::gState.refused.store(number, std::memory_order_relaxed);
}

void iniHeapResetCounters() {
  nIniHeap::startCounting();
  nIniHeap::gState.allocationCount.store(0, std::memory_order_relaxed);
  nIniHeap::gState.refused.store(0, std::memory_order_relaxed);
}

uint64_t iniHeapAllocationCount() {
  nIniHeap::startCounting();
  return nIniHeap::gState.allocationCount.load(std::memory_order_relaxed);
}

int64_t iniHeapLiveBlocks() {
  nIniHeap::startCounting();
  return nIniHeap::gState.liveBlocks.load(std::memory_order_relaxed);
}

void iniHeapRecord(tIniHeapRecorder recorder, void* context) {
  nIniHeap::gRecorderContext.store(context, std::memory_order_relaxed);
  nIniHeap::gRecorder.store(recorder, std::memory_order_relaxed);
  nIniHeap::updateWatched();
}
