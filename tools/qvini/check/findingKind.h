// Every kind of finding qvini check reports, in one table: its id, the name
// the outputs give it, its severity and a line of help (the help's sentence
// is also the kind's SARIF rule). A finding names its kind by the id, so
// that a kind outside the table does not compile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace nQVIni {

enum class tSeverity : uint8_t { kError, kWarning, kNote };

const char* severityName(tSeverity severity);

// What a kind is about, so that a run can choose or silence kinds by the
// group: the file's bytes as a whole, a line as the loader reads it,
// sections and tags that repeat, and what a chassis reads and sends.
enum class tFamily : uint8_t { kFile, kLine, kSection, kChassis };
constexpr size_t kFamilyCount = 4;

const char* familyName(tFamily family);

// In the order of the table, which is the order of the help and of the
// SARIF rules; a new kind goes into both.
enum class tFindingId : uint8_t {
  kLoadFailed,
  kBadLine,
  kDroppedItem,
  kOutsideSection,
  kMergedSection,
  kReplacedItem,
  kRepeatedItem,
  kKeptQuotes,
  kOddRun,
  kBrokenRun,
  kJoinedRepeat,
  kNoAddress,
  kMissingSlot1,
  kNearMissSection,
  kNearMissTag,
  kSameAddress,
  kAddressSpace,
  kAddressChars,
  kEmptyAddress,
  kNoChassis,
  kUtf16NoBom,
  kNulByte,
  kNulRun,
  kUtf16Tail,
  kLineEnds,
  kStrayBom,
  kBomAsText,
  kCommentedHeader,
  kJoinedHeader,
  kConflictMarker,
  kNotAnAddress,
  kRunOrder,
  kJoinedValue,
  kChassis,
  kUnusedIgnore,
};
// The last id: a new kind moves it.
constexpr tFindingId kLastFindingId = tFindingId::kUnusedIgnore;

struct tFindingKind {
  const char* name;
  // What the kind means in a few words, with the rule's marks
  // (systemFile/ruleText.h).
  const char* help;
  tFindingId id;
  tSeverity severity;
  tFamily family;
};
extern const tFindingKind kFindingKinds[];
extern const size_t kFindingKindCount;

const tFindingKind& findingKind(tFindingId id);
// The kind's help with the system file's rule filled in.
std::string kindSummary(const tFindingKind& kind);
// The kind's SARIF rule: its help as a sentence.
std::string sarifRuleText(const tFindingKind& kind);

}  // namespace nQVIni
