#include "ini/internal/iniLimits.h"

// Atomic, as the heap seam's counters are: documents may load on several
// threads while a test has lowered a limit.
std::atomic<uint32_t> gIniLineBufferSize{iniDefaultLimits.lineBufferSize};
std::atomic<uint32_t> gIniListCapacity{iniDefaultLimits.listCapacity};
std::atomic<uint32_t> gIniIndexCapacity{iniDefaultLimits.indexCapacity};

namespace {
uint32_t atMost(uint32_t value, uint32_t maximum) { return value < maximum ? value : maximum; }
}  // namespace

void iniSetLimits(const tIniLimits& limits) {
  gIniLineBufferSize.store(atMost(limits.lineBufferSize, iniDefaultLimits.lineBufferSize),
                           std::memory_order_relaxed);
  gIniListCapacity.store(atMost(limits.listCapacity, iniDefaultLimits.listCapacity),
                         std::memory_order_relaxed);
  gIniIndexCapacity.store(atMost(limits.indexCapacity, iniDefaultLimits.indexCapacity),
                          std::memory_order_relaxed);
}
