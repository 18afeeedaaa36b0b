// Every kind of finding qvini check reports, in one table: its id, the name
// the outputs give it, its severity, a line of help (the help's sentence
// is also the kind's SARIF rule), and the tiers of qvini fix that repair it
// with what each repair does. A finding names its kind by the id, so that a
// kind outside the table does not compile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace nQVIni {

enum class tSeverity : uint8_t { kError, kWarning, kNote };

namespace nFix {
// Safe fixes leave every lookup of the component as it was and drop no
// value but one the loader keeps all the same; bring-up fixes change what
// one chassis reads, where one repair plainly brings it up; unsafe fixes
// leave the lookups too but drop a value that differs from the one kept,
// which its author may have meant, and are applied only when asked for.
enum class tFixTier { kSafe, kBringUp, kUnsafe };
}  // namespace nFix

// The tiers of a kind's repairs, one bit each.
constexpr uint8_t kRepairNone = 0;
constexpr uint8_t kRepairSafe = 1U << static_cast<unsigned>(nFix::tFixTier::kSafe);
constexpr uint8_t kRepairBringUp = 1U << static_cast<unsigned>(nFix::tFixTier::kBringUp);
constexpr uint8_t kRepairUnsafe = 1U << static_cast<unsigned>(nFix::tFixTier::kUnsafe);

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
  kHeaderBracket,
};
// The last id: a new kind moves it.
constexpr tFindingId kLastFindingId = tFindingId::kHeaderBracket;

struct tFindingKind {
  const char* name;
  // What the kind means in a few words, with the rule's marks
  // (systemFile/ruleText.h).
  const char* help;
  tFindingId id;
  tSeverity severity;
  tFamily family;
  uint8_t repairs = kRepairNone;  // the tiers that repair it (kRepair...)
  // What its safe and its unsafe repairs do, for fix's help, its lines
  // broken where the help breaks them; null where the help lists none.
  const char* safeRepair = nullptr;
  const char* unsafeRepair = nullptr;
};
extern const tFindingKind kFindingKinds[];
extern const size_t kFindingKindCount;

const tFindingKind& findingKind(tFindingId id);
// The kind's help with the system file's rule filled in.
std::string kindSummary(const tFindingKind& kind);
// The kind's SARIF rule: its help as a sentence.
std::string sarifRuleText(const tFindingKind& kind);
// Whether the kind has a repair of `tier`.
bool hasRepair(const tFindingKind& kind, nFix::tFixTier tier);
// The tiers that repair the kind, as the kinds page names them: "safe",
// "safe, unsafe", or "" for none.
std::string repairTiersText(const tFindingKind& kind);
// fix's list of what a tier's repairs do, a kind to a row, in the order of
// the table: the kind's name, then its text from column `column`.
std::string repairHelp(nFix::tFixTier tier, size_t column);

}  // namespace nQVIni
