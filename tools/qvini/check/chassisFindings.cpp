#include "tools/qvini/check/chassisFindings.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/profileSpace.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

// A value in single quotes without them, as the profile functions read it.
tExcerpt withoutQuotes(const tExcerpt& value) {
  const bool whole = value.kept || value.head.size() == value.length;
  std::string head = value.kept ? std::string(value.kept) : value.head;
  if (whole && head.size() >= 2) head.pop_back();
  if (!head.empty()) head.erase(0, 1);
  return {head.substr(0, excerptLength(head.c_str(), head.size())), value.length - 2};
}

// A value as the profile functions trim it: the loader's, without the
// Ctrl-Z and the white space about it at either end.
tExcerpt profileValue(const tExcerpt& value) {
  const bool whole = value.kept || value.head.size() == value.length;
  const std::string head = value.kept ? std::string(value.kept) : value.head;
  const std::string_view trimmed = profileTrimmed(head, whole);
  if (trimmed.size() == head.size()) return value;
  const std::string text(trimmed);
  return {text.substr(0, excerptLength(text.c_str(), text.size())),
          value.length - (head.size() - text.size())};
}

tExcerpt headOf(const tExcerpt& value) { return value.kept ? excerptOf(value.kept) : value; }

// The name by which a finding means its chassis, where that is a near miss
// the listing shows.
bool nearMissNameOf(const tCheckAccount& account, const tFinding& finding, tNearMissName& name) {
  switch (finding.kind) {
    case tId::kNearMissTag:
      // A slip in a piece of a continued address means a piece's tag, not
      // the key itself: the suggestion is check's.
      if (account.meansAPiece(finding)) return false;
      name = {finding.item->line, finding.item->tag, false};
      return true;
    case tId::kMissingSlot1:
      // Described at its header (its own section, another slot's) but
      // without the slot-1 section its initialization reads.
      if (!finding.section) return false;
      name = {finding.line, finding.section->name, true};
      return true;
    case tId::kNearMissSection:
      name = {finding.section->line, finding.section->name, true};
      return true;
    default:
      return false;
  }
}

}  // namespace

bool sameValue(const tProfileRead& a, const tProfileRead& b) {
  if (a.found != b.found) return false;
  if (!a.found) return true;
  const tExcerpt x = headOf(a.value);
  const tExcerpt y = headOf(b.value);
  return x.length == y.length && x.head == y.head;
}

tChassisFindings::tChassisFindings(const tCheckAccount& account) : _account(account) {
  for (const tFinding& finding : account.findings()) index(finding);
  for (const tCheckAccount::tRun& run : account._runs) _joined.insert(run.joined);
  std::sort(
      _described.begin(), _described.end(),
      [](const tDescribedChassis& a, const tDescribedChassis& b) { return a.chassis < b.chassis; });
  _placeOf.clear();
}

void tChassisFindings::describe(uint32_t chassis, const tNearMissName* nearMiss) {
  const auto placed = _placeOf.try_emplace(chassis, _described.size());
  if (placed.second) _described.push_back({chassis, {}});
  if (nearMiss) _described[placed.first->second].nearMisses.push_back(*nearMiss);
}

// Each chassis a finding names is one the file describes.
void tChassisFindings::index(const tFinding& finding) {
  uint32_t chassis = 0;
  if (_account.namedChassis(finding, chassis)) {
    tNearMissName name{};
    describe(chassis, nearMissNameOf(_account, finding, name) ? &name : nullptr);
  }
  switch (finding.kind) {
    case tId::kMergedSection: {
      const auto placed = _firstRepeat.try_emplace(finding.section, finding.line);
      if (finding.line < placed.first->second) placed.first->second = finding.line;
      break;
    }
    case tId::kJoinedRepeat: {
      const tCheckAccount::tJoinedRepeat& repeat = _account._repeats[finding.detail];
      if (!repeat.foundJoined) break;  // the lookups find the plain one, as Windows does
      // The first plain one, or none while every other one is joined too.
      const auto placed = _otherOfJoined.try_emplace(repeat.found, nullptr);
      if (!repeat.itemJoined && !placed.first->second) placed.first->second = finding.item;
      break;
    }
    case tId::kKeptQuotes:
      _quotedLines.insert(finding.line);
      break;
    case tId::kHeaderBracket:
      if (finding.section) _renamed.try_emplace(finding.section, finding.line);
      break;
    case tId::kDroppedItem: {
      // The profile functions compare tags without case.
      const tTextField tag = _account.tagOf(finding);
      if (!finding.section || !tag.text || tag.shown != tag.length ||
          iniCompareNames(0, tag.text, nQVSystemFile::kAddressKey) != 0)
        break;
      const auto placed = _emptyAddress.try_emplace(finding.section, finding.line);
      if (finding.line < placed.first->second) placed.first->second = finding.line;
      break;
    }
    default:
      break;
  }
}

tProfileRead tChassisFindings::profileRead(const tChassisOutcome& outcome) const {
  const tIniSection* section = outcome.section;
  const auto repeat = section ? _firstRepeat.find(section) : _firstRepeat.end();
  const int32_t end = repeat == _firstRepeat.end() ? INT32_MAX : repeat->second;
  const auto renamed = section ? _renamed.find(section) : _renamed.end();
  if (renamed != _renamed.end() && renamed->second < end) {
    // Under its first header they find no section of its name.
    tProfileRead none;
    none.otherwise = true;
    return none;
  }
  tProfileRead read = plainRead(outcome);
  if (!section) return read;
  // An item whose tag is the key once Ctrl-Z is trimmed from it, which the
  // loader holds under another tag: they read it where it comes first.
  for (int32_t position = 1; position <= recordListCount(section->items); ++position) {
    const tIniItem* item = iniItemAt(section->items, position);
    if (!item || !item->tag || !item->value || item->line >= end) continue;
    if (read.found && item->line >= read.line) continue;
    if (!profileReadsAsKey(item->tag)) continue;
    read.otherwise = true;
    read.found = true;
    read.line = item->line;
    read.value = profileValue(excerptOf(item->value, item->value));
  }
  return read;
}

tProfileRead tChassisFindings::plainRead(const tChassisOutcome& outcome) const {
  tProfileRead read;
  const tIniItem* item = outcome.item;
  const auto empty = outcome.section ? _emptyAddress.find(outcome.section) : _emptyAddress.end();
  if (empty != _emptyAddress.end() && (!item || empty->second < item->line) &&
      !(_firstRepeat.count(outcome.section) && empty->second > _firstRepeat.at(outcome.section))) {
    // "AddressInfo =" before any value: the loader drops it, the profile
    // functions read it, empty.
    read.otherwise = true;
    read.found = true;
    read.line = empty->second;
    read.value = excerptOf("", "");
    return read;
  }
  if (!item) return read;  // no AddressInfo for the lookups, so none for Windows
  read.found = true;
  read.line = item->line;
  read.value = excerptOf(item->value, item->value);
  if (_joined.count(item)) {
    // The profile functions join no continuation lines: they read a plain
    // AddressInfo of the section, if there is one.
    read.otherwise = true;
    const auto other = _otherOfJoined.find(item);
    if (other == _otherOfJoined.end() || !other->second) {
      read.found = false;
      return read;
    }
    read.line = other->second->line;
    read.value = excerptOf(other->second->value, other->second->value);
  } else {
    const auto replaced = _account._firstValueOf.find(item);
    if (replaced != _account._firstValueOf.end()) {
      // They read the first value, the loader keeps the last.
      const tCheckAccount::tFirstValue& first = _account._firstValues[replaced->second];
      read.otherwise = true;
      read.line = first.line;
      read.value = first.value;
    }
  }
  const auto repeat = _firstRepeat.find(outcome.section);
  if (repeat != _firstRepeat.end() && read.line > repeat->second) {
    // From a repeated header on, the items are the loader's alone.
    read.otherwise = true;
    read.found = false;
    read.line = iniNoLine;
    return read;
  }
  const tExcerpt trimmed = profileValue(read.value);
  if (trimmed.length != read.value.length) {
    read.otherwise = true;
    read.value = trimmed;
  }
  if (_quotedLines.count(read.line)) {
    read.otherwise = true;
    read.value = withoutQuotes(read.value);
  }
  return read;
}

}  // namespace nQVIni
