/*
 * Finds runs of numbered continuation items and joins each into its first item. mergeAll drives
 * the work: findRun locates a run through parseSuffix, mergeRun collapses it, and the search
 * resumes behind the joined item. Sections are changed in place, so positions found before a merge
 * no longer hold for the items after it.
 */
#include "tests/fuzz/mergeModel.h"

namespace nQVMergeModel {

namespace {
const std::string kMarker = " Line";
constexpr int32_t kOutOfMemory = -12;
}  // namespace

tSuffix parseSuffix(const std::string& tag) {
  tSuffix suffix;
  // Only the first marker counts: "a Line2 Line1" leaves "2 Line1" as digits and is no
  // continuation.
  const size_t at = tag.find(kMarker);
  if (at == std::string::npos) return suffix;
  const std::string digits = tag.substr(at + kMarker.size());
  if (digits.empty()) return suffix;
  uint64_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return suffix;
    number = number * 10 + static_cast<uint64_t>(c - '0');
    // Checking after each digit keeps the 64-bit number from overflowing, however long the text;
    // leading zeros pass.
    if (number > 2147483647u) return suffix;
  }
  suffix.isContinuation = true;
  suffix.number = static_cast<int32_t>(number);
  suffix.baseLength = at;
  return suffix;
}

bool findRun(const tSection& section, int32_t start, int32_t& first, int32_t& last) {
  const int32_t count = static_cast<int32_t>(section.size());
  bool begun = false;
  for (int32_t i = start < 1 ? 1 : start; i <= count; ++i) {
    const tSuffix suffix = parseSuffix(section[static_cast<size_t>(i - 1)].tag);
    if (suffix.isContinuation && suffix.number == 1) {
      // A second number 1 starts another run, so it ends this one.
      if (begun) break;
      begun = true;
      first = last = i;
    } else if (suffix.isContinuation) {
      if (begun) last = i;
    } else if (begun) {
      break;
    }
  }
  return begun;
}

int32_t mergeRun(tSection& section, int32_t first, int32_t last) {
  if (first < 1 || last < first || last > static_cast<int32_t>(section.size())) return kOutOfMemory;
  std::string joined;
  for (int32_t i = first; i <= last; ++i) joined += section[static_cast<size_t>(i - 1)].value;
  tItem& head = section[static_cast<size_t>(first - 1)];
  // The text before the first marker, continuation tag or not.
  const size_t marker = head.tag.find(kMarker);
  if (marker != std::string::npos) head.tag.resize(marker);
  head.value = joined;
  head.hasValue = true;
  // Removes positions first + 1 to last; for 2 to 4, items 3 and 4 go.
  section.erase(section.begin() + first, section.begin() + last);
  return 0;
}

int32_t mergeAll(std::vector<tSection>& sections, int64_t runLimit) {
  int64_t merged = 0;
  for (tSection& section : sections) {
    int32_t first = 0;
    int32_t last = 0;
    bool found = findRun(section, 1, first, last);
    while (found) {
      // Tested only once another run is found: with two runs, a limit of 2 still returns 0.
      if (runLimit >= 0 && merged == runLimit) return kOutOfMemory;
      mergeRun(section, first, last);
      ++merged;
      found = findRun(section, first + 1, first, last);
    }
  }
  return 0;
}

}  // namespace nQVMergeModel
