#include "ini/internal/iniLimits.h"

namespace nIniLimits {
// Atomic, as the heap seam's counters are: documents may load on several
// threads while a test has lowered a limit.
std::atomic<uint32_t> lineBufferSize{iniDefaultLimits.lineBufferSize};
std::atomic<uint32_t> listCapacity{iniDefaultLimits.listCapacity};
std::atomic<uint32_t> indexCapacity{iniDefaultLimits.indexCapacity};
}  // namespace nIniLimits

namespace {
uint32_t atMost(uint32_t value, uint32_t maximum) { return value < maximum ? value : maximum; }
}  // namespace

void iniSetLimits(const tIniLimits& limits) {
  nIniLimits::lineBufferSize.store(atMost(limits.lineBufferSize, iniDefaultLimits.lineBufferSize),
                                   std::memory_order_relaxed);
  nIniLimits::listCapacity.store(atMost(limits.listCapacity, iniDefaultLimits.listCapacity),
                                 std::memory_order_relaxed);
  nIniLimits::indexCapacity.store(atMost(limits.indexCapacity, iniDefaultLimits.indexCapacity),
                                  std::memory_order_relaxed);
}
