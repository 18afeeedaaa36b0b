// The continuation merge written down plainly from its description, over
// plain strings and vectors and with no code of the library, for the merge
// fuzzer to hold the library against. Positions are 1-based, as in the
// library's record lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace nMergeModel {

struct tItem {
  std::string tag;
  bool hasValue = true;  // a null value joins as nothing
  std::string value;
  int32_t line = -1;
  int32_t quote = 0;
};

using tSection = std::vector<tItem>;

// What the tag says as a continuation tag: the first " Line" followed by
// one or more decimal digits to the end, their number at most 2^31 - 1.
struct tSuffix {
  bool isContinuation = false;
  int32_t number = 0;
  size_t baseLength = 0;  // characters before the " Line"
};
tSuffix parseSuffix(const std::string& tag);

// The first run at or after `start`: it begins at a number-1 item and goes
// on over the following continuation items with other numbers.
bool findRun(const tSection& section, int32_t start, int32_t& first, int32_t& last);

// Joins the run into its first item: the joined values, the base tag (at its
// full length; a tag that is no continuation tag stays whole), the first
// piece's line and quote; the other pieces go. 0, or -12 for bounds outside
// the section.
int32_t mergeRun(tSection& section, int32_t first, int32_t last);

// Every run of every section, in order. With `runLimit` 0 or more, the run
// after that many is the one memory is refused for: -12, and it and all
// after it stay as they were.
int32_t mergeAll(std::vector<tSection>& sections, int64_t runLimit = -1);

}  // namespace nMergeModel
