#include "ini/internal/iniIndex.h"

#include <cassert>
#include <cstddef>
#include <cstring>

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
// The hash is MurmurHash3's 32-bit one over the name without case: four
// characters at a time, each word's case bits dropped at once. Words of 32 bits
// serve the 32-bit build as well.
constexpr uint32_t iniIndexHashBasis = 2166136261u;
constexpr uint32_t iniIndexWordMultiplier1 = 0xCC9E2D51u;
constexpr uint32_t iniIndexWordMultiplier2 = 0x1B873593u;
constexpr uint32_t iniIndexWordRotation = 15;
constexpr uint32_t iniIndexHashRotation = 13;
constexpr uint32_t iniIndexHashMultiplier = 5;
constexpr uint32_t iniIndexHashAddend = 0xE6546B64u;
constexpr uint32_t iniIndexFinalMultiplier1 = 0x85EBCA6Bu;
constexpr uint32_t iniIndexFinalMultiplier2 = 0xC2B2AE35u;
constexpr size_t iniIndexWordSize = sizeof(uint32_t);
// The case bit of every byte of a word.
constexpr uint32_t iniIndexCaseBits = 0x20202020u;

uint32_t rotateLeft(uint32_t value, uint32_t bits) {
  return (value << bits) | (value >> (32 - bits));
}

// The four characters of `word` without their case bits: iniToUpper takes
// only that bit from a letter, so names that compare equal without case
// give the same word. Pairs of other characters that differ in it alone
// ('@' and '`', '[' and '{', ...) hash alike too, which costs at most a
// comparison where a name holds one where the other holds its pair.
uint32_t foldWord(uint32_t word) { return word & ~iniIndexCaseBits; }

// A word scrambled, as the last few characters are too.
uint32_t scramble(uint32_t word) {
  return rotateLeft(foldWord(word) * iniIndexWordMultiplier1, iniIndexWordRotation) *
         iniIndexWordMultiplier2;
}

uint32_t hashWord(uint32_t hash, uint32_t word) {
  return rotateLeft(hash ^ scramble(word), iniIndexHashRotation) * iniIndexHashMultiplier +
         iniIndexHashAddend;
}

uint32_t finish(uint32_t hash) {
  hash ^= hash >> 16;
  hash *= iniIndexFinalMultiplier1;
  hash ^= hash >> 13;
  hash *= iniIndexFinalMultiplier2;
  return hash ^ (hash >> 16);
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
  // Names and tags come trimmed: only a key with white space at either end
  // is trimmed before it is hashed.
  const char* begin = iniSkipSpace(name);
  const size_t length = std::strlen(begin);
  return iniIndexHashTrimmed(begin, static_cast<size_t>(iniTrimEnd(begin, begin + length) - begin));
}

uint32_t iniIndexHashTrimmed(const char* text, size_t length) {
  uint32_t hash = iniIndexHashBasis;
  const char* p = text;
  for (const char* last = text + length; last - p >= static_cast<ptrdiff_t>(iniIndexWordSize);
       p += iniIndexWordSize) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    hash = hashWord(hash, word);
  }
  // The last one to three characters, as the low bytes of a word.
  const size_t rest = length % iniIndexWordSize;
  if (rest) {
    uint32_t word = 0;
    for (size_t i = 0; i < rest; ++i)
      word |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    hash ^= scramble(word);
  }
  return finish(hash ^ static_cast<uint32_t>(length));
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
