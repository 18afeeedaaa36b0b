// The size limits of the INI library, in one place. Each keeps a size within
// its field or clear of an overflow, far beyond what any real file needs; a
// test lowers one to reach what happens at it with a small input. Internal to
// the library and its tests: ini/ini.h does not include it.
#pragma once
#include <atomic>
#include <cstdint>

#include "ini/internal/iniIndex.h"
#include "ini/internal/iniParser.h"
#include "ini/recordList.h"

struct tIniLimits {
  uint32_t lineBufferSize;  // largest capacity of a load's four line buffers
  uint32_t listCapacity;    // most slots a record list can hold
  uint32_t indexCapacity;   // most slots a lookup index can hold
};

// A list's block size is a 32-bit field; the capacity so bounded also fits
// the block's signed 32-bit capacity field.
constexpr uint32_t iniListCapacityMaximum =
    (UINT32_MAX - static_cast<uint32_t>(sizeof(tRecordListBlock))) / recordListElementSize;
static_assert(iniListCapacityMaximum < INT32_MAX, "a list's capacity fits its field");
// Far above any list a 32-bit count can hold at seven eighths full.
constexpr uint32_t iniIndexCapacityMaximum = 0x80000000u / sizeof(tIniIndexEntry);

constexpr tIniLimits iniDefaultLimits = {iniLineBufferMaximumSize, iniListCapacityMaximum,
                                         iniIndexCapacityMaximum};

// Each limit is cut to its default: they can only be lowered.
void iniSetLimits(const tIniLimits& limits);

extern std::atomic<uint32_t> gIniLineBufferSize;
extern std::atomic<uint32_t> gIniListCapacity;
extern std::atomic<uint32_t> gIniIndexCapacity;

// The limits in force: the defaults unless a test lowered them.
inline uint32_t iniLineBufferLimit() { return gIniLineBufferSize.load(std::memory_order_relaxed); }
inline uint32_t iniListCapacityLimit() { return gIniListCapacity.load(std::memory_order_relaxed); }
inline uint32_t iniIndexCapacityLimit() {
  return gIniIndexCapacity.load(std::memory_order_relaxed);
}
