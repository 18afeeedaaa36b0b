// What each finding says, built when it is printed from the finding, the
// document it refers to and the account's stores.
#include <string>

#include "ini/ini.h"
#include "systemFile/driverRequests.h"
#include "systemFile/ruleText.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/profileSpace.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

// An excerpt may hold only the head of a long text, so the field's length goes along with the text
// instead of being measured from it.
std::string shown(const tExcerpt& excerpt) {
  const tTextField field = fieldOf(excerpt);
  return shownText(field.text, field.shown, field.length);
}

// An item without a value is shown as an empty one, since the null pointer cannot be turned into
// text.
std::string valueOf(const tIniItem* item) { return shownText(item->value ? item->value : ""); }

}  // namespace

// identity() puts this text and that of tagOf() into the SARIF fingerprint, so a change in what
// either returns makes known results look new.
tTextField tCheckAccount::sectionOf(const tFinding& finding) const {
  return fieldOf(finding.section ? finding.section->name : nullptr);
}

// A kind that has a rule leaves its tag to the rule. For the three kinds that share a case below,
// the tag is an excerpt that finding.detail points to, not the tag of finding.item.
tTextField tCheckAccount::tagOf(const tFinding& finding) const {
  if (const iRule* rule = ruleOf(finding.kind)) return rule->tagOf(_shared, finding);
  switch (finding.kind) {
    case tId::kReplacedItem:
    case tId::kRepeatedItem:
    case tId::kOutsideSection:
      return fieldOf(_shared.excerpts[finding.detail]);
    case tId::kJoinedRepeat: {
      const tIniItem* found = _repeats[finding.detail].found;
      return fieldOf((found->line <= finding.item->line ? finding.item : found)->tag);
    }
    default:
      return fieldOf(finding.item ? finding.item->tag : nullptr);
  }
}

// The fields detail, more and extra mean something else for each kind: detail is an excerpt for
// kNulByte, a chassis number for kNoAddress and an index into _repeats for kJoinedRepeat. The code
// that adds a finding and the case that reads it therefore have to change together.
std::string tCheckAccount::message(const tFinding& finding, const nFix::tLineTable& lines) const {
  if (const iRule* rule = ruleOf(finding.kind)) return rule->message(_shared, finding, lines);
  switch (finding.kind) {
    case tId::kLoadFailed:
    default:
      break;  // said by the load's caller, or by the kind's rule
    case tId::kBadLine:
      return badLineMessage(finding);
    case tId::kOutsideSection:
      return shown(_shared.excerpts[finding.detail]) +
             " comes before the first section header: the loader ignores it";
    case tId::kReplacedItem: {
      // Here detail is the tag and more the value the loader keeps, both as excerpts, while extra
      // points into _firstValues, which has the first value and its line. The line of the finding
      // is that of the kept value.
      const tFirstValue& first = _firstValues[finding.extra];
      return shown(_shared.excerpts[finding.detail]) + " is set again: the loader keeps " +
             shown(_shared.excerpts[finding.more]) + " from line " + lineText(lines, finding.line) +
             ", Windows' profile functions read " + shown(first.value) + " from line " +
             lineText(lines, first.line) + commentedHeaderText(finding, first.line, lines);
    }
    case tId::kRepeatedItem: {
      const tFirstValue& first = _firstValues[finding.extra];
      return shown(_shared.excerpts[finding.detail]) + " is set again to " +
             shown(_shared.excerpts[finding.more]) + ", the value it has from line " +
             lineText(lines, first.line) +
             ": the loader and Windows' profile functions read the same";
    }
    case tId::kBrokenRun:
      return pieceMessage(finding, lines);
    case tId::kOddRun:
    case tId::kJoinedValue:
      return runMessage(finding, lines);
    case tId::kJoinedRepeat:
      return joinedRepeatMessage(finding, lines);
    case tId::kNoAddress:
      return "the section has no " + std::string(kAddressKey) + " value: initializing chassis " +
             std::to_string(finding.detail) + " records " + std::to_string(kErrAddressMissing);
    case tId::kMissingSlot1:
      return missingSlotMessage(finding, lines);
    case tId::kStrayBom:
    case tId::kBomAsText:
      return strayBomMessage(finding, lines);
    case tId::kCommentedHeader:
    case tId::kJoinedHeader:
      return unseenHeaderMessage(finding, lines);
    case tId::kRunOrder:
      return runOrderMessage(finding, lines);
    case tId::kNearMissTag:
      // One kind covers two cases: with more set, the tag is a continuation piece, which
      // pieceMessage() explains; with kNoDetail it stands for the whole key.
      if (finding.more != kNoDetail) return pieceMessage(finding, lines);
      return "the tag " + shownText(finding.item->tag) + " is not " + shownText(kAddressKey) +
             ": initializing chassis " + std::to_string(finding.detail) +
             " finds no address here and records " + std::to_string(kErrAddressMissing) +
             (profileReadsAsKey(finding.item->tag)
                  ? ", while Windows' profile functions, which take Ctrl-Z for white space, read "
                    "it as " +
                        shownText(kAddressKey)
                  : std::string()) +
             "; did you mean " + shownText(kAddressKey) + "?";
    case tId::kUtf16NoBom:
      return "the file looks like UTF-16 without a byte-order mark: the loader reads each NUL "
             "byte as a line end, so it sees no section and no item as written; save the file as "
             "UTF-8 or ANSI, which the loader reads";
    case tId::kNulRun:
      return nulRunMessage(finding);
    case tId::kUtf16Tail:
      return utf16TailMessage();
    case tId::kNulByte:
      return "a NUL byte ends the line: the loader keeps " +
             shown(_shared.excerpts[finding.detail]) + " of it and reads the rest as the next line";
  }
  // Empty for kLoadFailed and for a kind that has neither a rule nor a case above.
  return std::string();
}

// finding.more carries the parser's reason code and finding.detail the excerpt of the line.
// identity() adds the same code to the fingerprint, so renumbering the reasons would change the
// fingerprints of bad lines.
std::string tCheckAccount::badLineMessage(const tFinding& finding) const {
  // The flag only changes which separators the text names.
  const bool extended = (_shared.flags & iniFlagExtendedSyntax) != 0;
  std::string why;
  bool header = false;
  switch (static_cast<int32_t>(finding.more)) {
    case iniBadLineNoSeparator:
      why = extended ? "no '=', ':' or ':=' separates a tag from a value"
                     : "no '=' separates a tag from a value";
      break;
    case iniBadLineEmptyTag:
      why = "no tag stands before the separator";
      break;
    case iniBadLineUnclosedHeader:
      why = "the header has no ']'";
      header = true;
      break;
    // Any code not listed above is told as a header with an empty name.
    default:
      why = "the header names no section";
      header = true;
      break;
  }
  std::string message =
      shown(_shared.excerpts[finding.detail]) + ": " + why + "; the loader skips the line";
  // A header that is skipped opens no section, so the items after it stay with the section open
  // before it, or with none if no header came earlier. A bad line that is no header has no such
  // effect and gets no such clause.
  if (header && finding.section)
    message += ", and the items after it go on in the section " + shownText(finding.section->name);
  else if (header)
    message += ", and the items after it belong to no section";
  return message;
}

std::string tCheckAccount::runMessage(const tFinding& finding,
                                      const nFix::tLineTable& lines) const {
  const tRun& run = _runs[finding.detail];
  const std::string span = lineSpanText(lines, run.firstLine, run.lastLine);
  const tIniItem* joined = run.joined;
  // Both kinds point into _runs through detail. An odd run is told by what is wrong with its
  // numbering or tags, a joined value by the item that came out of it.
  if (finding.kind == tId::kOddRun)
    return "the continuation run of " + span + " is joined into " + shownText(joined->tag) +
           ", but " + oddText(run, lines);
  return "the continuation run of " + span + " (" + std::to_string(run.pieces) +
         (run.pieces == 1 ? " item" : " items") + ") is joined into " + shownText(joined->tag) +
         " = " + valueOf(joined);
}

std::string tCheckAccount::joinedRepeatMessage(const tFinding& finding,
                                               const nFix::tLineTable& lines) const {
  const tJoinedRepeat& repeat = _repeats[finding.detail];
  const tIniItem* item = finding.item;
  const tIniItem* found = repeat.found;  // what the lookups find
  const tIniItem* earlier = found->line <= item->line ? found : item;
  const tIniItem* later = earlier == found ? item : found;
  std::string windows;
  // The profile functions do not join continuation lines, so they cannot see an item that came
  // from a run. If both did, they read neither; if only the found one did, they read the other;
  // otherwise they read the found one.
  if (repeat.foundJoined && repeat.itemJoined)
    windows = "Windows' profile functions read neither, as they join no continuation lines";
  else
    windows = "Windows' profile functions read the one of line " +
              lineText(lines, (repeat.foundJoined ? item : found)->line);
  return shownText(item->tag) + " is in the section twice once its continuation lines are " +
         "joined: " + valueOf(earlier) + " from line " + lineText(lines, earlier->line) + " and " +
         valueOf(later) + " from line " + lineText(lines, later->line) +
         "; the component's lookups find the one of line " + lineText(lines, found->line) + ", " +
         windows;
}

}  // namespace nQVIni
