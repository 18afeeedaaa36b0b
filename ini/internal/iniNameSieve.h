// A sieve of the names of one list as a load builds it: a few bits that
// say for sure when a name is not among those added, so that a new name
// costs no lookup. Every name added and every name asked for is a piece of
// a line, trimmed; of two such texts, the comparison without case (and so
// byte by byte) finds them equal only when their lengths are equal and
// their characters are equal case folded. A name's bit is therefore made
// of its length and its last and first characters, folded: equal names
// share it, whatever the case-sensitivity setting.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ini/iniChar.h"

// Four words of 64 bits, for the first 64 names of a list: the sections of
// a one-chassis file, or the items of a section, mostly fall apart in them.
// A longer list is looked up as before: its sieve would fill up, and an
// index serves it.
constexpr uint32_t iniNameSieveWords = 4;
constexpr int32_t iniNameSieveCapacity = 64;
// The bit's number comes from the top eight bits of a product.
constexpr uint32_t iniNameSieveBitShift = 24;
constexpr uint32_t iniNameSieveWordShift = 6;  // 64 bits a word
constexpr uint32_t iniNameSieveBitMask = 63;
// Odd multipliers that spread the length and the characters over the top
// bits (the 32-bit golden ratio, and the first multiplier of MurmurHash3's
// finaliser).
constexpr uint32_t iniNameSieveLengthMultiplier = 0x9E3779B1u;
constexpr uint32_t iniNameSieveMixMultiplier = 0x85EBCA6Bu;
constexpr uint32_t iniNameSieveCharacterBits = 8;

struct tIniNameSieve {
  uint64_t words[iniNameSieveWords];
};

// The bit of the trimmed name of `length` (at least 1) characters at `name`.
inline uint32_t iniNameSieveBit(const char* name, size_t length) {
  const uint32_t first = iniToUpper(static_cast<unsigned char>(name[0]));
  const uint32_t last = iniToUpper(static_cast<unsigned char>(name[length - 1]));
  const uint32_t beforeLast =
      length > 1 ? iniToUpper(static_cast<unsigned char>(name[length - 2])) : 0;
  const uint32_t characters =
      first | (last << iniNameSieveCharacterBits) | (beforeLast << (2 * iniNameSieveCharacterBits));
  const uint32_t key = static_cast<uint32_t>(length) * iniNameSieveLengthMultiplier + characters;
  return (key * iniNameSieveMixMultiplier) >> iniNameSieveBitShift;
}

inline void iniNameSieveClear(tIniNameSieve& sieve) {
  for (uint64_t& word : sieve.words) word = 0;
}

// Whether the sieve of a list that holds `count` names holds them all: one
// is added while the list holds at most iniNameSieveCapacity.
inline bool iniNameSieveHoldsAll(int32_t count) { return count <= iniNameSieveCapacity; }

inline void iniNameSieveAdd(tIniNameSieve& sieve, uint32_t bit) {
  sieve.words[bit >> iniNameSieveWordShift] |= uint64_t{1} << (bit & iniNameSieveBitMask);
}

// False only when no name with this bit was added.
inline bool iniNameSieveMayHold(const tIniNameSieve& sieve, uint32_t bit) {
  return (sieve.words[bit >> iniNameSieveWordShift] >> (bit & iniNameSieveBitMask)) & 1;
}
