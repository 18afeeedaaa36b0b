// What each finding says, built when it is printed from the finding, the
// document it refers to and the account's stores.
#include <string>

#include "ini/ini.h"
#include "systemFile/driverRequests.h"
#include "systemFile/ruleText.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/addressChars.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/notAnAddress.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

std::string shown(const tExcerpt& excerpt) {
  const tTextField field = fieldOf(excerpt);
  return shownText(field.text, field.shown, field.length);
}

std::string valueOf(const tIniItem* item) { return shownText(item->value ? item->value : ""); }

std::string sends(const tChassisOutcome& outcome) { return sendsText(outcome); }

}  // namespace

tTextField tCheckAccount::sectionOf(const tFinding& finding) const {
  return fieldOf(finding.section ? finding.section->name : nullptr);
}

tTextField tCheckAccount::tagOf(const tFinding& finding) const {
  switch (finding.kind) {
    case tId::kReplacedItem:
    case tId::kRepeatedItem:
    case tId::kDroppedItem:
    case tId::kOutsideSection:
      return fieldOf(_excerpts[finding.detail]);
    case tId::kKeptQuotes:
      return fieldOf(_excerpts[finding.more]);
    case tId::kJoinedRepeat: {
      const tIniItem* found = _repeats[finding.detail].found;
      return fieldOf((found->line <= finding.item->line ? finding.item : found)->tag);
    }
    default:
      return fieldOf(finding.item ? finding.item->tag : nullptr);
  }
}

std::string tCheckAccount::message(const tFinding& finding, const nFix::tLineTable& lines) const {
  switch (finding.kind) {
    case tId::kLoadFailed:
    case tId::kUnusedIgnore:
      break;  // said by the load's caller, and by the report from the file's comments
    case tId::kBadLine:
      return badLineMessage(finding);
    case tId::kDroppedItem:
      return shown(_excerpts[finding.detail]) +
             " has nothing after its separator: the loader does not store the item (flag 1 would "
             "keep it with an empty value)";
    case tId::kOutsideSection:
      return shown(_excerpts[finding.detail]) +
             " comes before the first section header: the loader ignores it";
    case tId::kMergedSection: {
      const int32_t first = _firstHeaderLine.at(finding.section);
      const std::string earlier = first != iniNoLine
                                      ? "the section of line " + lineText(lines, first)
                                      : "the section of the items before the first header";
      return "the header " + shown(_excerpts[finding.detail]) + " repeats " + earlier +
             "; the loader joins its items to that section, while Windows' profile functions "
             "see only the first";
    }
    case tId::kReplacedItem: {
      const tFirstValue& first = _firstValues[finding.extra];
      return shown(_excerpts[finding.detail]) + " is set again: the loader keeps " +
             shown(_excerpts[finding.more]) + " from line " + lineText(lines, finding.line) +
             ", Windows' profile functions read " + shown(first.value) + " from line " +
             lineText(lines, first.line) + commentedHeaderText(finding, first.line, lines);
    }
    case tId::kRepeatedItem: {
      const tFirstValue& first = _firstValues[finding.extra];
      return shown(_excerpts[finding.detail]) + " is set again to " +
             shown(_excerpts[finding.more]) + ", the value it has from line " +
             lineText(lines, first.line) +
             ": the loader and Windows' profile functions read the same";
    }
    case tId::kKeptQuotes:
      return "the value " + shown(_excerpts[finding.detail]) +
             " keeps its single quotes, which Windows' profile functions strip (flag 4 strips "
             "them too)";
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
    case tId::kNearMissSection:
      return nearMissSectionMessage(finding);
    case tId::kMissingSlot1:
      return missingSlotMessage(finding, lines);
    case tId::kStrayBom:
    case tId::kBomAsText:
      return strayBomMessage(finding, lines);
    case tId::kCommentedHeader:
    case tId::kJoinedHeader:
      return unseenHeaderMessage(finding, lines);
    case tId::kConflictMarker:
      return conflictMessage(finding, lines);
    case tId::kRunOrder:
      return runOrderMessage(finding, lines);
    case tId::kNearMissTag:
      if (finding.more != kNoDetail) return pieceMessage(finding, lines);
      return "the tag " + shownText(finding.item->tag) + " is not " + shownText(kAddressKey) +
             ": initializing chassis " + std::to_string(finding.detail) +
             " finds no address here and records " + std::to_string(kErrAddressMissing) +
             "; did you mean " + shownText(kAddressKey) + "?";
    case tId::kSameAddress:
    case tId::kAddressSpace:
    case tId::kAddressChars:
    case tId::kEmptyAddress:
    case tId::kNotAnAddress:
    case tId::kChassis:
      return addressMessage(finding, lines);
    case tId::kNoChassis:
      return ruleText(
          "no section of the file is one that initialization reads (\"%SECTION%\" for chassis "
          "N): initializing any chassis records %MISSING%");
    case tId::kUtf16NoBom:
      return "the file looks like UTF-16 without a byte-order mark: the loader reads each NUL "
             "byte as a line end, so it sees no section and no item as written; save the file as "
             "UTF-8 or ANSI, which the loader reads";
    case tId::kLineEnds:
      return lineEndsMessage(finding);
    case tId::kNulRun:
      return nulRunMessage(finding);
    case tId::kUtf16Tail:
      return utf16TailMessage();
    case tId::kNulByte:
      return "a NUL byte ends the line: the loader keeps " + shown(_excerpts[finding.detail]) +
             " of it and reads the rest as the next line";
  }
  return std::string();
}

std::string tCheckAccount::badLineMessage(const tFinding& finding) const {
  const bool extended = (_flags & iniFlagExtendedSyntax) != 0;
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
    default:
      why = "the header names no section";
      header = true;
      break;
  }
  std::string message =
      shown(_excerpts[finding.detail]) + ": " + why + "; the loader skips the line";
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

std::string tCheckAccount::addressMessage(const tFinding& finding,
                                          const nFix::tLineTable& lines) const {
  const tChassisOutcome& one = _outcomes[finding.detail];
  switch (finding.kind) {
    case tId::kSameAddress: {
      const tChassisOutcome& first = _outcomes[finding.more];
      return sends(one) + ", the address that chassis " + std::to_string(first.chassis) +
             " sends too (line " + lineText(lines, first.item->line) + ")";
    }
    case tId::kEmptyAddress:
      return (one.item->value[0] == '\0'
                  ? "the value of " + shownText(one.item->tag) + " is empty"
                  : "the value " + shownText(one.item->value) + " has nothing before its first '" +
                        kAddressCut + "'") +
             ": initializing chassis " + std::to_string(one.chassis) + " sends \"\"" +
             inRequestText() + " and records no error";
    case tId::kAddressSpace:
      return sends(one) +
             ", with white space at an end: the hook keeps all that stands before the first '" +
             kAddressCut + "' and trims nothing";
    case tId::kAddressChars:
      return sends(one) + ", which " + addressCharsText({one.item->value, one.addressLength});
    case tId::kNotAnAddress:
      return sends(one) + ", which " + notAnAddressText({one.item->value, one.addressLength});
    default:
      return sends(one);
  }
}

std::string tCheckAccount::nearMissSectionMessage(const tFinding& finding) const {
  const tIniSection* section = finding.section;
  const tNearMissSection miss = nearMissSection(section->name, _caseSensitive != 0);
  std::string message = "no chassis reads the section " + shownText(section->name);
  switch (miss.kind) {
    case tNearMissKind::kNumbered: {
      const std::string wanted = sectionNameOf(miss.number);
      if (!miss.why.empty()) message += ", " + miss.why;
      message += ": chassis " + std::to_string(miss.number) + " finds no section " +
                 shownText(wanted) + " and records " + std::to_string(kErrAddressMissing) +
                 "; did you mean " + shownText(wanted) + "?";
      break;
    }
    case tNearMissKind::kNoNumber:
      message += ruleText(
          ", whose name holds no chassis number: chassis N reads the section \"%SECTION%\"");
      break;
    case tNearMissKind::kPastNumbers:
      message += ": chassis numbers go up to 4294967295";
      break;
    case tNearMissKind::kNone:
      break;
  }
  return message;
}

}  // namespace nQVIni
