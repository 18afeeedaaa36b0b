#include "ini/internal/iniIndex.h"

#include <cassert>

#include "ini/iniChar.h"
#include "ini/iniCompare.h"
#include "ini/internal/iniHeap.h"
#include "ini/internal/iniLimits.h"

namespace {
// A list is indexed once it holds more than iniIndexFromCount records: the
// first table takes several times that before it doubles.
constexpr uint32_t iniIndexFirstCapacity = 64;
// At most seven eighths full, so that every probe meets an empty slot. The
// table is the largest passing block of a load of a long section: at three
// quarters, 100 000 items took 262 144 slots, and the 131 072 before them
// while it grew. The longer probes run over entries side by side.
constexpr uint64_t iniIndexFillNumerator = 7;
constexpr uint64_t iniIndexFillDenominator = 8;
// 2^64 divided by the golden ratio: a multiplication by it spreads the bits
// of owner and hash over the high half that is kept.
constexpr uint64_t iniIndexMixMultiplier = 0x9E3779B97F4A7C15ull;
// The 32-bit FNV-1a hash: short names, a byte at a time, well spread.
constexpr uint32_t iniIndexHashBasis = 2166136261u;
constexpr uint32_t iniIndexHashPrime = 16777619u;

// One character of the comparison key into the hash.
uint32_t hashStep(uint32_t hash, char c) {
  return (hash ^ iniToUpper(static_cast<unsigned char>(c))) * iniIndexHashPrime;
}

const char* nameOf(const void* record) { return *static_cast<const char* const*>(record); }

uint32_t ownerHash(const void* owner, uint32_t hash) {
  const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner));
  const uint64_t mixed = (bits ^ hash) * iniIndexMixMultiplier;
  return static_cast<uint32_t>(mixed >> 32);
}

// Linear probing with no removal keeps the records of one hash along the
// probe sequence in the order they were added, which is list order.
void place(tIniIndexEntry* entries, uint32_t capacity, const tIniIndexEntry& entry) {
  uint32_t slot = entry.hash & (capacity - 1);
  while (entries[slot].record) slot = (slot + 1) & (capacity - 1);
  entries[slot] = entry;
}

bool grow(tIniIndex* index) {
  const uint64_t capacity = index->capacity ? index->capacity * 2ull : iniIndexFirstCapacity;
  if (capacity > iniIndexCapacityLimit()) return false;
  tIniIndexEntry* entries =
      static_cast<tIniIndexEntry*>(iniHeapAllocateZeroed(capacity, sizeof(tIniIndexEntry)));
  if (!entries) return false;
  if (index->entries) {
    // Move the clusters from the start of one, so that the records of one
    // hash keep their order in the new table.
    uint32_t start = 0;
    while (index->entries[start].record) ++start;
    for (uint32_t step = 0; step < index->capacity; ++step) {
      const tIniIndexEntry& entry = index->entries[(start + step) & (index->capacity - 1)];
      if (entry.record) place(entries, capacity, entry);
    }
    iniHeapRelease(index->entries);
  }
  index->entries = entries;
  index->capacity = static_cast<uint32_t>(capacity);
  return true;
}
// Counts one record more, growing the table first when it would pass its
// fill; 0 when memory is short, the index then released.
inline int32_t reserve(tIniIndex* index) {
  if ((index->count + 1) * iniIndexFillDenominator > index->capacity * iniIndexFillNumerator &&
      !grow(index)) {
    iniIndexRelease(index);
    return 0;
  }
  index->count += 1;
  return 1;
}

// Every record placed was counted, so a slot is free.
inline void placeCounted(tIniIndex* index, const void* owner, void* record, uint32_t hash) {
  const tIniIndexEntry entry = {record, owner, ownerHash(owner, hash)};
  place(index->entries, index->capacity, entry);
}
}  // namespace

uint32_t iniIndexHash(const char* name) {
  assert(name && "every record indexed has a name or tag, and so has every key");
  // Names and tags come trimmed: the text is hashed in one pass, and only
  // a key with white space at either end is hashed again without it.
  uint32_t hash = iniIndexHashBasis;
  const char* p = name;
  for (; *p; ++p) hash = hashStep(hash, *p);
  if (p == name || (!iniIsSpace(static_cast<unsigned char>(name[0])) &&
                    !iniIsSpace(static_cast<unsigned char>(p[-1]))))
    return hash;
  const char* begin = iniSkipSpace(name);
  return iniIndexHashTrimmed(begin, static_cast<size_t>(iniTrimEnd(begin, p) - begin));
}

uint32_t iniIndexHashTrimmed(const char* text, size_t length) {
  uint32_t hash = iniIndexHashBasis;
  for (const char* p = text; p < text + length; ++p) hash = hashStep(hash, *p);
  return hash;
}

int32_t iniIndexAdd(tIniIndex* index, const void* owner, void* record) {
  assert(record);
  return iniIndexAddHashed(index, owner, record, iniIndexHash(nameOf(record)));
}

int32_t iniIndexAddHashed(tIniIndex* index, const void* owner, void* record, uint32_t hash) {
  assert(index && record);
  if (!reserve(index)) return 0;
  placeCounted(index, owner, record, hash);
  return 1;
}

int32_t iniIndexReserve(tIniIndex* index) {
  assert(index);
  return reserve(index);
}

void iniIndexPlace(tIniIndex* index, const void* owner, void* record, uint32_t hash) {
  assert(index && index->entries && record);
  placeCounted(index, owner, record, hash);
}

void* iniIndexFind(const tIniIndex* index, const void* owner, const char* name,
                   int32_t caseSensitive) {
  assert(name);
  return iniIndexFindHashed(index, owner, name, iniIndexHash(name), caseSensitive);
}

void* iniIndexFindHashed(const tIniIndex* index, const void* owner, const char* name,
                         uint32_t nameHash, int32_t caseSensitive) {
  uint32_t slot = 0;
  return iniIndexFindSlot(index, owner, name, nameHash, caseSensitive, &slot);
}

void* iniIndexFindSlot(const tIniIndex* index, const void* owner, const char* name,
                       uint32_t nameHash, int32_t caseSensitive, uint32_t* slot) {
  assert(index && name && slot);
  *slot = 0;
  if (!index->entries) return nullptr;
  const uint32_t hash = ownerHash(owner, nameHash);
  uint32_t at = hash & (index->capacity - 1);
  for (; index->entries[at].record; at = (at + 1) & (index->capacity - 1)) {
    const tIniIndexEntry& entry = index->entries[at];
    if (entry.hash != hash || entry.owner != owner) continue;
    if (iniCompareNames(caseSensitive, name, nameOf(entry.record)) == 0) {
      *slot = at;
      return entry.record;
    }
  }
  *slot = at;
  return nullptr;
}

int32_t iniIndexAddAt(tIniIndex* index, const void* owner, void* record, uint32_t hash,
                      uint32_t slot) {
  assert(index && record);
  const uint32_t capacity = index->capacity;
  if (!reserve(index)) return 0;
  if (index->capacity != capacity) {
    placeCounted(index, owner, record, hash);
    return 1;
  }
  // The first free slot of the probe from the hash's home, which place
  // would find as well.
  assert(slot < index->capacity && !index->entries[slot].record);
  index->entries[slot] = {record, owner, ownerHash(owner, hash)};
  return 1;
}

void iniIndexRelease(tIniIndex* index) {
  assert(index);
  iniHeapRelease(index->entries);
  index->entries = nullptr;
  index->capacity = 0;
  index->count = 0;
}
