// qvini check's chassis that the file describes (a [Chassis<N>] section, or
// a section of another slot) but without the slot-1 section that their
// initialization reads, with what plainly explains it: a header that the
// loader did not take (a second one on its line, one without its ']'), a
// near miss of the name, the address under another section of the chassis
// or before any header, or under chassis 0's slot-1 section when the file
// describes chassis 0 nowhere else.
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "systemFile/chassisSectionName.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

// "Chassis<N>", or "Chassis<N>Slot<M>" for a slot M other than 1: a name
// that describes chassis N other than by its slot 1.
bool describesChassis(const tChassisSectionName& name) {
  return name.kind == tChassisSectionKind::kChassis || name.kind == tChassisSectionKind::kOtherSlot;
}

std::string headerText(const std::string& name) { return shownText("[" + name + "]"); }

}  // namespace

// Keeps what follows a second '[' on a header's line, so that noteSecondHeader() can judge it
// later. For "[Chassis2][Chassis3Slot1]" the text kept begins with "Chassis3Slot1]", as the search
// starts after the first ']'.
void tCheckAccount::noteHeaderLine(int32_t line, const char* text) {
  // Cleared before any return, so that text left from an earlier line cannot be taken for this
  // one's.
  _afterBracketLine = iniNoLine;
  const char* close = std::strchr(text, ']');
  const char* open = close ? std::strchr(close + 1, '[') : nullptr;
  if (!open) return;
  _afterBracketLine = line;
  _afterBracket.assign(open + 1, excerptLength(open + 1, std::strlen(open + 1)));
}

void tCheckAccount::noteSecondHeader(int32_t line) {
  // The kept text counts only for the line it was taken from, so noteHeaderLine() has to run first
  // for the same line.
  if (line != _afterBracketLine) return;
  // Room for the whole text and a terminator, so a name cut out of that text fits.
  std::string name(_afterBracket.size() + 1, '\0');
  if (iniParseSectionHeader(_afterBracket.c_str(), &name[0]) != iniLineSection) return;
  // Cuts the zero fill behind the parsed name, so that the string's size is the length of the
  // name.
  name.resize(std::strlen(name.c_str()));
  const tChassisSectionName hidden = chassisSectionOf(name.c_str(), _shared.caseSensitive);
  // Only slot-1 headers are kept, since a missing slot-1 section is all that they can explain.
  if (!hidden.isSlot1()) return;
  _hidden.push_back({line, hidden.chassis, keep(name.c_str()), tHiddenCause::kSecondOnLine});
}

// Reads the name of a header that lacks its ']' as the rest of the line after the '[', without the
// white space at both ends.
void tCheckAccount::noteUnclosedHeader(int32_t line, const char* text) {
  const char* begin = iniSkipSpace(text);
  if (*begin == '[') begin = iniSkipSpace(begin + 1);
  const size_t length = std::strlen(begin);
  // Checked before the string is built, so a long line costs no copy. The white space at the end
  // still counts here, as it is trimmed only below.
  if (length > kLongestSectionName + kNearMissEdits) return;  // no section name of a chassis
  const std::string name(begin, iniTrimEnd(begin, begin + length));
  const tChassisSectionName hidden = chassisSectionOf(name.c_str(), _shared.caseSensitive);
  if (!hidden.isSlot1()) return;
  _hidden.push_back({line, hidden.chassis, keep(name.c_str()), tHiddenCause::kUnclosed});
}

// Works in three steps: collect the chassis that lack their slot-1 section, gather what could
// explain each, then add one finding per chassis with the best explanation. It reads _hidden,
// _unseenChassis and the findings made so far, so it has to run after the lines have been noted.
void tCheckAccount::reportMissingSlots(const tIniDocument& document, const tChassisLookup& lookup) {
  const int32_t caseSensitive = document.caseSensitive;
  struct tCandidate {
    uint32_t chassis;
    int32_t line;
    const tIniSection* section;  // the one that describes it, or null
    uint32_t hidden;             // in _hidden: a header the loader did not take
  };
  std::vector<tCandidate> candidates;
  std::unordered_map<uint32_t, size_t> candidateOf;
  std::unordered_map<uint32_t, const tIniSection*> addressHere;
  std::unordered_set<uint32_t> described;
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    if (!section || section->line == iniNoLine) continue;
    const tChassisSectionName name = chassisSectionOf(section->name, caseSensitive);
    if (!describesChassis(name)) continue;
    const uint32_t chassis = name.chassis;
    // Recorded before the lookup test, so that a chassis that has its slot-1 section counts as
    // described too; the test for chassis 0 below depends on that.
    described.insert(chassis);
    if (lookup.sectionOf(chassis)) continue;
    const auto first = _shared.firstHeaderLine.find(section);
    const int32_t line = first != _shared.firstHeaderLine.end() ? first->second : section->line;
    // The size before the push is the index of the new candidate. Only the first section of a
    // chassis makes one: [Chassis3] followed by [Chassis3Slot2] gives a single candidate, at
    // [Chassis3].
    if (candidateOf.emplace(chassis, candidates.size()).second)
      candidates.push_back({chassis, line, section, kNoDetail});
    if (!addressHere.count(chassis) && iniFindItem(section, caseSensitive, kAddressKey))
      addressHere.emplace(chassis, section);
  }
  // A hidden header can be the only trace of a chassis and then becomes a candidate without a
  // section. Otherwise it is attached to the candidate already there, and the first one attached
  // stays.
  for (uint32_t h = 0; h < _hidden.size(); ++h) {
    const uint32_t chassis = _hidden[h].chassis;
    if (lookup.sectionOf(chassis)) continue;
    const auto placed = candidateOf.emplace(chassis, candidates.size());
    if (placed.second)
      candidates.push_back({chassis, _hidden[h].line, nullptr, h});
    else if (candidates[placed.first->second].hidden == kNoDetail)
      candidates[placed.first->second].hidden = h;
  }
  if (candidates.empty()) return;

  // Near misses of a candidate's name, the address before any header, and
  // slot-1 sections of chassis that the file describes no further.
  std::unordered_map<uint32_t, const tIniSection*> nearMissOf;
  // A slot-1 section of chassis 0 is offered as an explanation only if nothing else in the file
  // describes chassis 0 and there is a single candidate, so that it is clear which chassis it
  // would belong to.
  const tIniSection* otherNumber = nullptr;
  size_t otherNumbers = 0;
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    if (!section || section->line == iniNoLine) continue;
    const tChassisSectionName name = chassisSectionOf(section->name, caseSensitive);
    const uint32_t chassis = name.chassis;
    // A section that a chassis does read is no near miss of another name, so it skips the test
    // below.
    if (name.isSlot1() && lookup.sectionOf(chassis) == section) {
      // Chassis 0 is where a block numbered from 0 lands.
      if (chassis == 0 && !described.count(chassis) &&
          iniFindItem(section, caseSensitive, kAddressKey) && otherNumbers++ == 0)
        otherNumber = section;
      continue;
    }
    // Only a near miss that yields the number of a candidate is of use, and the first such section
    // is kept for each.
    const tNearMissSection miss = nearMissSection(section->name, caseSensitive != 0);
    if (miss.kind == tNearMissKind::kNumbered && candidateOf.count(miss.number))
      nearMissOf.emplace(miss.number, section);
  }
  int32_t outsideLine = iniNoLine;
  for (const tFinding& finding : _shared.findings) {
    if (finding.kind != tId::kOutsideSection) continue;
    const tExcerpt& tag = _shared.excerpts[finding.detail];
    // A tag cut short in its excerpt is passed over, as its head alone could equal the key while
    // the full tag does not.
    if (tag.head.size() == tag.length &&
        iniCompareNames(caseSensitive, tag.head.c_str(), kAddressKey) == 0) {
      outsideLine = finding.line;
      break;
    }
  }

  for (const tCandidate& candidate : candidates) {
    // A header the loader did not see tells it already.
    if (_unseenChassis.count(candidate.chassis)) continue;
    // The causes are tried from the most direct to the weakest, and the first that applies is the
    // only one told: a header not taken, a near miss of the name, the key in another section of
    // the chassis, the key before any header, and last the section of chassis 0.
    tMissing missing = {nullptr, iniNoLine, kNoDetail, tMissingCause::kNone};
    const auto near = nearMissOf.find(candidate.chassis);
    const auto here = addressHere.find(candidate.chassis);
    if (candidate.hidden != kNoDetail)
      missing = {nullptr, _hidden[candidate.hidden].line, candidate.hidden, tMissingCause::kHidden};
    else if (near != nearMissOf.end())
      missing = {near->second, near->second->line, kNoDetail, tMissingCause::kNearMiss};
    else if (here != addressHere.end())
      missing = {here->second, here->second->line, kNoDetail, tMissingCause::kAddressHere};
    else if (outsideLine != iniNoLine)
      missing = {nullptr, outsideLine, kNoDetail, tMissingCause::kOutside};
    else if (otherNumbers == 1 && candidates.size() == 1)
      missing = {otherNumber, otherNumber->line, kNoDetail, tMissingCause::kOtherNumber};
    // Pushed before the finding is added, because the finding's more field is the index of this
    // last entry.
    _missing.push_back(missing);
    add({candidate.line, tId::kMissingSlot1, candidate.chassis,
         static_cast<uint32_t>(_missing.size() - 1), candidate.section});
  }
}

std::string tCheckAccount::missingSlotMessage(const tFinding& finding,
                                              const nFix::tLineTable& lines) const {
  const tMissing& missing = _missing[finding.more];
  const std::string chassis = std::to_string(finding.detail);
  const std::string wanted = sectionNameOf(finding.detail);
  const std::string records =
      "initializing chassis " + chassis + " records " + std::to_string(kErrAddressMissing);
  const std::string line = lineText(lines, missing.line);
  std::string message;
  // Without a section, the candidate came from a hidden header alone. Its cause is then kHidden,
  // and that branch writes a full sentence of its own, so the empty start is never returned.
  if (finding.section)
    message = "the file describes chassis " + chassis + " here but has no section " +
              shownText(wanted) + ", the one its initialization reads: " + records;
  // Handled ahead of the switch because missing.at is an index into _hidden for this cause only;
  // the others leave it at kNoDetail.
  if (missing.cause == tMissingCause::kHidden) {
    const tHiddenHeader& hidden = _hidden[missing.at];
    const bool second = hidden.cause == tHiddenCause::kSecondOnLine;
    const std::string& name = _shared.excerpts[hidden.name].head;
    const std::string header = headerText(name);
    // As the line holds it.
    const std::string written = second ? header : shownText("[" + name);
    const std::string why =
        second ? "follows another header on its line, and the loader reads only the first header "
                 "of a line and ignores what follows its ']'"
               : "has no ']', and the loader skips the line";
    // The finding already stands on the hidden header's line here, so the text names no line,
    // unlike the one below.
    if (!finding.section)
      return "the header " + written + " " + why + ": " + records + "; did you mean " + header +
             (second ? " on a line of its own?" : "?");
    return message + "; did you mean the header " + written + " of line " + line + ", which " +
           why + "?";
  }
  switch (missing.cause) {
    case tMissingCause::kNearMiss:
      return message + "; did you mean the section " + shownText(missing.other->name) +
             " of line " + line + " to be " + shownText(wanted) + "?";
    case tMissingCause::kAddressHere:
      return message + "; its " + kAddressKey + " stands in the section " +
             shownText(missing.other->name) + " of line " + line +
             ", which initialization does not read: did you mean " + shownText(wanted) + "?";
    case tMissingCause::kOutside:
      return message + "; the " + kAddressKey + " of line " + line +
             " stands before any header, where the loader ignores it: did you mean a header " +
             headerText(wanted) + " above it?";
    case tMissingCause::kOtherNumber:
      return message + "; did you mean " + shownText(wanted) + " for the section " +
             shownText(missing.other->name) + " of line " + line +
             ", whose chassis the file describes nowhere else?";
    // Reached with kNone: nothing explains the gap, so only the fact and the error it leads to are
    // told.
    default:
      return message;
  }
}

}  // namespace nQVIni
