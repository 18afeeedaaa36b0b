/*
 * Holds one constant row for each kind of finding and the small functions that turn a row into
 * text for the outputs. An id is the index of its row, which is checked at compile time, so
 * findingKind() needs no search, and the other helpers work on the row it returns. The repair bits
 * of a row decide what hasRepair() answers, and both the list of tiers and the repair help are
 * built on that answer. The rule text for SARIF starts from the same filled-in summary as the
 * plain help. Nothing here changes after start-up, so the calls may come in any order.
 */
#include "tools/qvini/check/findingKind.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "systemFile/ruleText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

}  // namespace

// The names between percent signs in the help texts are marks that ruleText() fills in, so a help
// text has to go through kindSummary() before it is printed. A '\n' in a repair text is where
// repairHelp() breaks and indents the line. Rows that stop after the family take the defaults of
// tFindingKind: no repair tiers and null repair texts. A constexpr array would be local to this
// file; the extern declaration in the header is what lets other files link to it.
constexpr tFindingKind kFindingKinds[] = {
    {"load-failed", "the file cannot be loaded", tId::kLoadFailed, tSeverity::kError,
     tFamily::kFile},
    {"bad-line",
     "a line the loader skips, other than a blank one: no separator, empty tag, no ']', or an "
     "empty header",
     tId::kBadLine, tSeverity::kWarning, tFamily::kLine},
    {"dropped-item", "an item with an empty value, not stored (not with flag 1)", tId::kDroppedItem,
     tSeverity::kWarning, tFamily::kLine},
    {"outside-section", "an item before the first header, ignored (not with flag 8)",
     tId::kOutsideSection, tSeverity::kWarning, tFamily::kLine},
    {"merged-section",
     "a repeated header: its items join the first section, the one the profile functions see "
     "(not with --no-merge)",
     tId::kMergedSection, tSeverity::kWarning, tFamily::kSection, kRepairSafe,
     "moves a repeated header's lines to the end of the\n"
     "first section and drops the header"},
    {"replaced-item",
     "a repeated tag with another value: the loader keeps the later value, the profile "
     "functions the first (not with --no-merge)",
     tId::kReplacedItem, tSeverity::kWarning, tFamily::kSection, kRepairSafe | kRepairUnsafe,
     "drops an earlier line of a repeated tag that holds\n"
     "the value kept (not the first, which Windows reads)",
     "drops every earlier line of a repeated tag, so that\n"
     "Windows' profile functions read the value kept; the\n"
     "fix's line names the values dropped"},
    {"repeated-item",
     "a repeated tag with the value it had first: the loader and the profile functions read the "
     "same",
     tId::kRepeatedItem, tSeverity::kNote, tFamily::kSection},
    {"kept-quotes",
     "a value in single quotes, kept by the loader and stripped by the profile functions (not "
     "with flag 4)",
     tId::kKeptQuotes, tSeverity::kWarning, tFamily::kLine},
    {"odd-run", "a continuation run whose base tags differ or whose numbers do not go 1, 2, 3",
     tId::kOddRun, tSeverity::kWarning, tFamily::kLine},
    {"broken-run",
     "a continuation piece that no run took in, apart from its run or before it: the value is "
     "cut",
     tId::kBrokenRun, tSeverity::kWarning, tFamily::kLine},
    {"joined-repeat", "a tag that a section holds twice once continuation runs are joined",
     tId::kJoinedRepeat, tSeverity::kWarning, tFamily::kSection, kRepairSafe,
     "drops a continuation run that the lookups never read,\n"
     "or writes the run they read as one line and drops\n"
     "the other item of its tag"},
    {"no-address", "a %SECTION% section without an %KEY% value: its initialization fails",
     tId::kNoAddress, tSeverity::kWarning, tFamily::kChassis},
    {"missing-slot1",
     "a chassis that the file describes (a [Chassis<N>] or another slot's section) without the "
     "%SECTION% section that its initialization reads",
     tId::kMissingSlot1, tSeverity::kWarning, tFamily::kChassis},
    {"near-miss-section",
     "a header that plainly means a chassis's %SECTION% but that no chassis reads",
     tId::kNearMissSection, tSeverity::kWarning, tFamily::kChassis, kRepairBringUp},
    {"near-miss-tag",
     "in a %SECTION% section, a tag that plainly means %KEY% (where it has none) or one of its "
     "continuation pieces",
     tId::kNearMissTag, tSeverity::kWarning, tFamily::kChassis, kRepairBringUp},
    {"same-address", "two chassis send the same address text", tId::kSameAddress,
     tSeverity::kWarning, tFamily::kChassis},
    {"address-space", "the address text sent begins or ends with white space", tId::kAddressSpace,
     tSeverity::kWarning, tFamily::kChassis, kRepairBringUp},
    {"address-chars",
     "the address text sent holds a byte that is not printable ASCII, a '#' or a quote, or ends "
     "in a backslash: this loader has no '#' comments and no backslash continuation",
     tId::kAddressChars, tSeverity::kWarning, tFamily::kChassis, kRepairBringUp},
    {"empty-address", "an %KEY% value that gives an empty address text", tId::kEmptyAddress,
     tSeverity::kWarning, tFamily::kChassis},
    {"no-chassis", "no section that any chassis reads: every initialization fails", tId::kNoChassis,
     tSeverity::kWarning, tFamily::kChassis},
    {"utf16-no-bom", "the file looks like UTF-16 without a byte-order mark (then the only finding)",
     tId::kUtf16NoBom, tSeverity::kWarning, tFamily::kFile, kRepairBringUp},
    {"nul-byte",
     "a NUL byte ends a line: the loader keeps what stands before it, and counts it as a line "
     "end",
     tId::kNulByte, tSeverity::kWarning, tFamily::kFile, kRepairSafe,
     "makes a NUL that ends a line the file's line end"},
    {"nul-run",
     "two NUL bytes or more in a row, as a file zero-filled past its last write holds: the "
     "loader reads each as a line end; one finding for the run, and never taken for UTF-16",
     tId::kNulRun, tSeverity::kWarning, tFamily::kFile, kRepairSafe,
     "drops NULs in a row beside a line end or at the\n"
     "end, or makes them one line end"},
    {"utf16-tail",
     "UTF-16 text after single-byte text (a shell's \">>\"): the loader sees one character a "
     "line and none of it, a header in it included; no fix",
     tId::kUtf16Tail, tSeverity::kWarning, tFamily::kFile},
    {"line-ends",
     "lines end in a CR alone, or in LF and CR LF both, which an editor shows as one line or "
     "as ^M, or in a line end written twice (CR CR LF, LF CR), which it shows double-spaced",
     tId::kLineEnds, tSeverity::kWarning, tFamily::kFile, kRepairSafe,
     "gives every line the file's main line end, and a\n"
     "line end written twice one"},
    {"stray-bom",
     "a UTF-8 byte-order mark that is not the file's first bytes: the loader reads it as part of "
     "the line (the bad line and the items outside any section that it causes are told with it)",
     tId::kStrayBom, tSeverity::kWarning, tFamily::kFile},
    {"bom-as-text",
     "a byte-order mark that came back as text (the bytes C3 AF C2 BB C2 BF) at the file's or a "
     "line's start: the loader reads it as part of the line, and a header after it is lost",
     tId::kBomAsText, tSeverity::kWarning, tFamily::kFile},
    {"commented-header",
     "a chassis's %SECTION% header made a comment (';', '#' or '//' before it) with items after "
     "it, which join the section before it",
     tId::kCommentedHeader, tSeverity::kWarning, tFamily::kChassis, kRepairBringUp},
    {"joined-header",
     "a chassis's %SECTION% header at the end of another line (a file joined to one without a "
     "final line end): the loader reads it as part of that line",
     tId::kJoinedHeader, tSeverity::kWarning, tFamily::kChassis},
    {"conflict-marker",
     "a merge-conflict marker ('<<<<<<<', '|||||||', '=======', '>>>>>>>'): the loader skips "
     "the marker lines and reads both sides",
     tId::kConflictMarker, tSeverity::kWarning, tFamily::kLine},
    {"not-an-address",
     "the address text sent is plainly no address: it begins with '=', holds '//' or a "
     "template's placeholder ('${...}', '{{...}}', a name between percent signs), or is None, "
     "null, only quotes or only spaces",
     tId::kNotAnAddress, tSeverity::kWarning, tFamily::kChassis},
    {"run-order",
     "the continuation run of a chassis's %KEY% joins its pieces out of order (the loader joins "
     "them in the file's order, whatever their numbers) or counts them from 0",
     tId::kRunOrder, tSeverity::kWarning, tFamily::kChassis},
    {"joined-value", "a continuation run, with the item it becomes", tId::kJoinedValue,
     tSeverity::kNote, tFamily::kLine},
    {"chassis",
     "the address text that initializing chassis N sends in request %REQUEST%: %KEY% of "
     "[%SECTION%] up to its first '%CUT%'",
     tId::kChassis, tSeverity::kNote, tFamily::kChassis},
    {"unused-ignore",
     "a '; qvini: ignore[...]' or '; qvini: ignore-file[...]' comment that silences nothing: a "
     "kind it names has no finding there, or it names no kind",
     tId::kUnusedIgnore, tSeverity::kNote, tFamily::kLine},
    {"header-bracket",
     "a header of a section a chassis reads, whose line holds another ']' after its own: the "
     "profile functions take the name up to the last one, and see no section of the loader's "
     "name there",
     tId::kHeaderBracket, tSeverity::kWarning, tFamily::kChassis},
};

// Elsewhere the table is declared without its length, so sizeof works on it only here. Other files
// have to take the number of rows from this constant.
constexpr size_t kFindingKindCount = sizeof kFindingKinds / sizeof kFindingKinds[0];

namespace {

// The table's rows stand in the order of their ids, so that an id indexes it.
constexpr bool inIdOrder() {
  // An id that is repeated, left out or swapped puts some row at an index that is not its id. With
  // kDroppedItem (2) in row 1, for example, the test 2 != 1 stops the build.
  for (size_t i = 0; i < kFindingKindCount; ++i)
    if (static_cast<size_t>(kFindingKinds[i].id) != i) return false;
  return true;
}
static_assert(inIdOrder(), "the table holds every kind once, in the order of its id");
// The order check alone would pass a table whose last rows are cut off, since the rows that remain
// still match their indexes. This one ties the length to the last id: kHeaderBracket is 35, so 36
// rows are needed. It relies on kLastFindingId being moved with a new last kind; otherwise an id
// without a row would pass both checks and findingKind() would read past the table.
static_assert(kFindingKindCount == static_cast<size_t>(kLastFindingId) + 1,
              "the table holds every kind");

}  // namespace

// The result is a string literal, so the caller neither frees nor copies it.
const char* severityName(tSeverity severity) {
  switch (severity) {
    case tSeverity::kError:
      return "error";
    case tSeverity::kWarning:
      return "warning";
    // The last enumerator leaves the switch for the return below, so every path returns a name.
    // With no default label, a compiler that warns about unhandled enumerators can point at a new
    // severity, which would read "note" until it gets a case.
    case tSeverity::kNote:
      break;
  }
  return "note";
}

const char* familyName(tFamily family) {
  switch (family) {
    case tFamily::kFile:
      return "file";
    case tFamily::kLine:
      return "line";
    case tFamily::kSection:
      return "section";
    // As in severityName(), the last enumerator takes the return after the switch, and a family
    // without a case would read "chassis".
    case tFamily::kChassis:
      break;
  }
  return "chassis";
}

// There is no range check: the id has to be an enumerator that has a row. The reference points
// into the constant table and stays valid for the whole run.
const tFindingKind& findingKind(tFindingId id) { return kFindingKinds[static_cast<size_t>(id)]; }

// The text is built anew on each call, so a caller that needs it often does better to keep it.
std::string kindSummary(const tFindingKind& kind) { return nQVSystemFile::ruleText(kind.help); }

// The shift is the one that defines the kRepair constants in the header, so the order of tFixTier
// fixes the bits: safe is 1, bring-up 2, unsafe 4. The replaced-item row holds 1 | 4 = 5, so safe
// and unsafe give true, while bring-up gives 5 & 2 = 0.
bool hasRepair(const tFindingKind& kind, nFix::tFixTier tier) {
  return (kind.repairs & (1U << static_cast<unsigned>(tier))) != 0;
}

std::string repairTiersText(const tFindingKind& kind) {
  // The order of this array is the order of the names in the text, whatever the order of the bits.
  static const std::pair<nFix::tFixTier, const char*> kTiers[] = {
      {nFix::tFixTier::kSafe, "safe"},
      {nFix::tFixTier::kBringUp, "bring-up"},
      {nFix::tFixTier::kUnsafe, "unsafe"}};
  std::string text;
  // The separator is chosen before the name is appended, so the first tier found gets none. For
  // replaced-item the text grows from "" to "safe" to "safe, unsafe"; a kind without repairs
  // leaves it empty.
  for (const auto& tier : kTiers)
    if (hasRepair(kind, tier.first)) text += (text.empty() ? "" : ", ") + std::string(tier.second);
  return text;
}

std::string repairHelp(nFix::tFixTier tier, size_t column) {
  std::string help;
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    // Only the unsafe tier has a text of its own; the bring-up tier falls back to safeRepair,
    // which is null in the rows that have a bring-up repair.
    const char* repair = tier == nFix::tFixTier::kUnsafe ? kind.unsafeRepair : kind.safeRepair;
    // Both tests are needed. Asked for bring-up, merged-section has a text but not the tier, and
    // near-miss-tag has the tier but no text; neither may give a row.
    if (!hasRepair(kind, tier) || !repair) continue;
    std::string row = "  " + std::string(kind.name);
    // At least one space follows the name even where it reaches the column. With column 10, "
    // nul-run" (9 characters) is padded to 10, while "  merged-section" (16) becomes 17, so its
    // text starts later than the lines that continue it.
    row.resize(std::max(row.size() + 1, column), ' ');
    for (const char* c = repair; *c; ++c) {
      row += *c;
      // Each further line of the text is indented by the full column, as it has no name before it.
      if (*c == '\n') row.append(column, ' ');
    }
    help += row + "\n";
  }
  return help;
}

// The helps are written without a capital or a final period, and this adds both: "two chassis send
// the same address text" becomes "Two chassis send the same address text."
std::string sarifRuleText(const tFindingKind& kind) {
  std::string text = kindSummary(kind);
  // toupper() is undefined for a negative value other than EOF, which a plain char can hold, hence
  // the cast to unsigned char first.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}

}  // namespace nQVIni
