#include "tools/qvini/check/findingKind.h"

#include <cctype>

#include "systemFile/ruleText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

}  // namespace

constexpr tFindingKind kFindingKinds[] = {
    {tId::kLoadFailed, "load-failed", tSeverity::kError, "the file cannot be loaded"},
    {tId::kBadLine, "bad-line", tSeverity::kWarning,
     "a line the loader skips, other than a blank one: no separator, empty tag, no ']', or an "
     "empty header"},
    {tId::kDroppedItem, "dropped-item", tSeverity::kWarning,
     "an item with an empty value, not stored (not with flag 1)"},
    {tId::kOutsideSection, "outside-section", tSeverity::kWarning,
     "an item before the first header, ignored (not with flag 8)"},
    {tId::kMergedSection, "merged-section", tSeverity::kWarning,
     "a repeated header: its items join the first section, the one the profile functions see "
     "(not with --no-merge)"},
    {tId::kReplacedItem, "replaced-item", tSeverity::kWarning,
     "a repeated tag: the loader keeps the later value, the profile functions the first (not "
     "with --no-merge)"},
    {tId::kKeptQuotes, "kept-quotes", tSeverity::kWarning,
     "a value in single quotes, kept by the loader and stripped by the profile functions (not "
     "with flag 4)"},
    {tId::kOddRun, "odd-run", tSeverity::kWarning,
     "a continuation run whose base tags differ or whose numbers do not go 1, 2, 3"},
    {tId::kJoinedRepeat, "joined-repeat", tSeverity::kWarning,
     "a tag that a section holds twice once continuation runs are joined"},
    {tId::kNoAddress, "no-address", tSeverity::kWarning,
     "a %SECTION% section without an %KEY% value: its initialization fails"},
    {tId::kNearMissSection, "near-miss-section", tSeverity::kWarning,
     "a header that plainly means a chassis's %SECTION% but that no chassis reads"},
    {tId::kNearMissTag, "near-miss-tag", tSeverity::kWarning,
     "in a %SECTION% section without %KEY%, a tag that plainly means it"},
    {tId::kSameAddress, "same-address", tSeverity::kWarning,
     "two chassis send the same address text"},
    {tId::kAddressSpace, "address-space", tSeverity::kWarning,
     "the address text sent begins or ends with white space"},
    {tId::kEmptyAddress, "empty-address", tSeverity::kWarning,
     "an %KEY% value that gives an empty address text"},
    {tId::kNoChassis, "no-chassis", tSeverity::kWarning,
     "no section that any chassis reads: every initialization fails"},
    {tId::kUtf16NoBom, "utf16-no-bom", tSeverity::kWarning,
     "the file looks like UTF-16 without a byte-order mark (then the only finding)"},
    {tId::kNulByte, "nul-byte", tSeverity::kWarning,
     "a NUL byte ends a line: the loader keeps what stands before it, and counts it as a line "
     "end"},
    {tId::kJoinedValue, "joined-value", tSeverity::kNote,
     "a continuation run, with the item it becomes"},
    {tId::kChassis, "chassis", tSeverity::kNote,
     "the address text that initializing chassis N sends in request %REQUEST%: %KEY% of "
     "[%SECTION%] up to its first '%CUT%'"},
};

constexpr size_t kFindingKindCount = sizeof kFindingKinds / sizeof kFindingKinds[0];

namespace {

// The table's rows stand in the order of their ids, so that an id indexes it.
constexpr bool inIdOrder() {
  for (size_t i = 0; i < kFindingKindCount; ++i)
    if (static_cast<size_t>(kFindingKinds[i].id) != i) return false;
  return true;
}
static_assert(inIdOrder(), "the table holds every kind once, in the order of its id");
static_assert(kFindingKindCount == static_cast<size_t>(kLastFindingId) + 1,
              "the table holds every kind");

}  // namespace

const char* severityName(tSeverity severity) {
  switch (severity) {
    case tSeverity::kError:
      return "error";
    case tSeverity::kWarning:
      return "warning";
    case tSeverity::kNote:
      break;
  }
  return "note";
}

const tFindingKind& findingKind(tFindingId id) { return kFindingKinds[static_cast<size_t>(id)]; }

std::string kindSummary(const tFindingKind& kind) { return nQVSystemFile::ruleText(kind.help); }

std::string sarifRuleText(const tFindingKind& kind) {
  std::string text = kindSummary(kind);
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}

}  // namespace nQVIni
