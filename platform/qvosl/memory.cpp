// Module memory: the C heap, with a count of live blocks and a refusal that
// tests can arm to reach out-of-memory paths.
#include <atomic>
#include <cstdlib>
#include <mutex>
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {

std::atomic<uint32_t> gLiveBlockCount{0};
std::atomic<uint64_t> gRequestCount{0};
// Requests still to come before the armed one is refused; 0 when none is.
std::mutex gRefusalLock;
uint64_t gRequestsUntilRefusal = 0;

bool refuseThisRequest() {
  std::lock_guard<std::mutex> guard(gRefusalLock);
  return gRequestsUntilRefusal > 0 && --gRequestsUntilRefusal == 0;
}

}  // namespace

void* _memNewUsingCRT(uint32_t size, tMemAllocationFlags /*flags*/, int32_t* status) {
  ++gRequestCount;
  // malloc(0) may give null; every request that is not refused gets a block.
  void* block = refuseThisRequest() ? nullptr : std::malloc(size ? size : 1);
  if (!block) {
    if (status && *status >= 0) *status = kOslErrOutOfMemory;
    return nullptr;
  }
  ++gLiveBlockCount;
  return block;
}

void _memDelete(void* block) {
  if (!block) return;
  std::free(block);
  --gLiveBlockCount;
}

uint32_t nQVOSLObserver::liveBlocks() { return gLiveBlockCount.load(); }

uint64_t nQVOSLObserver::allocationCount() { return gRequestCount.load(); }

void nQVOSLObserver::refuseAllocation(uint64_t nth) {
  std::lock_guard<std::mutex> guard(gRefusalLock);
  gRequestsUntilRefusal = nth;
}
