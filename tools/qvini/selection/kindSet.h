// Sets of finding kinds, as --select, --ignore, a qvini.ini and a
// suppression comment name them: kinds and families, separated by commas.
#pragma once
#include <bitset>
#include <cstddef>
#include <string>

#include "tools/qvini/check/findingKind.h"

namespace nQVIni {
namespace nSelection {

constexpr size_t kKindCount = static_cast<size_t>(kLastFindingId) + 1;
typedef std::bitset<kKindCount> tKindSet;

inline bool holds(const tKindSet& kinds, tFindingId id) { return kinds[static_cast<size_t>(id)]; }

// Every kind; a constant expression, for settings that are (a set of a
// number's bits, as long as the kinds fit one).
static_assert(kKindCount < 64, "the kinds are the bits of one number");
constexpr tKindSet allKinds() { return tKindSet((1ULL << kKindCount) - 1); }
// The kinds one word names: a kind, or a family for all of its kinds;
// none for a word that is neither.
tKindSet kindsNamed(const std::string& word);

// The kinds of `list` ("kept-quotes, chassis"): each word a kind or a
// family, white space around it ignored, an empty list none. False, with
// `unknown` the first word that names nothing, else true.
bool parseKindList(const std::string& list, tKindSet& kinds, std::string& unknown);

}  // namespace nSelection
}  // namespace nQVIni
