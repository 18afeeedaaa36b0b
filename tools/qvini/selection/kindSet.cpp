/*
 * Turns the words of a kind list into a bit set by looking each one up in the table of finding
 * kinds, where an entry's index is its bit.
 */
#include "tools/qvini/selection/kindSet.h"

#include <cstring>

namespace nQVIni {
namespace nSelection {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && isSpace(text[start])) ++start;
  while (end > start && isSpace(text[end - 1])) --end;
  return text.substr(start, end - start);
}

}  // namespace

tKindSet kindsNamed(const std::string& word) {
  tKindSet kinds;
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    // The loop goes on after a match, as a family's name sets a bit for each of its kinds.
    if (word == kind.name || word == familyName(kind.family)) kinds.set(i);
  }
  return kinds;
}

bool parseKindList(const std::string& list, tKindSet& kinds, std::string& unknown) {
  kinds.reset();
  // A blank list is accepted here; past this point an empty word, as after a trailing comma, is
  // looked up like any other.
  if (trimmed(list).empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const std::string word =
        trimmed(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    const tKindSet named = kindsNamed(word);
    if (named.none()) {
      unknown = word;
      return false;
    }
    kinds |= named;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

}  // namespace nSelection
}  // namespace nQVIni
