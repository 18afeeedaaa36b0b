// Names that plainly mean what the initialization hook looks up, but that
// its lookups do not find: a chassis's slot-1 section written otherwise, and
// the address key misspelled.
#pragma once
#include <cstdint>
#include <string>

namespace nQVIni {

// Edits are inserts, deletions, replacements and swaps of neighbours; case
// is ignored. Names this many edits away or nearer are near misses.
constexpr int32_t kNearMissEdits = 2;

enum class tNearMissKind {
  kNone,
  kNumbered,     // means chassis `number`
  kNoNumber,     // names no chassis number
  kPastNumbers,  // its number is past the last chassis number
};

struct tNearMissSection {
  tNearMissKind kind = tNearMissKind::kNone;
  uint32_t number = 0;
  // Why a numbered name misses, for the message: "" when it is misspelled.
  std::string why;
};

// What a section name, not the very name a chassis looks up, plainly means.
// `caseSensitive`: names compare byte by byte, so that case alone misses.
tNearMissSection nearMissSection(const char* name, bool caseSensitive);
// True when `tag` is a near miss of the address key.
bool nearMissTag(const char* tag);

// The number of edits between two texts compared without case, or more than
// `bound` when it is more than that.
int32_t editDistance(const std::string& a, const std::string& b, int32_t bound);

}  // namespace nQVIni
