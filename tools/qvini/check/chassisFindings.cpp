#include "tools/qvini/check/chassisFindings.h"

#include <algorithm>

#include "tools/qvini/check/nearMiss.h"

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

tExcerpt headOf(const tExcerpt& value) { return value.kept ? excerptOf(value.kept) : value; }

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

// The one place that says which chassis a finding names.
void tChassisFindings::index(const tFinding& finding) {
  switch (finding.kind) {
    case tId::kChassis:
      describe(_account._outcomes[finding.detail].chassis, nullptr);
      break;
    case tId::kNoAddress:
    case tId::kCommentedHeader:  // the chassis of a header the loader does not see
    case tId::kJoinedHeader:
      describe(finding.detail, nullptr);
      break;
    case tId::kNearMissTag: {
      // A slip in a piece of a continued address means a piece's tag, not
      // the key itself: the chassis is named, the suggestion is check's.
      if (finding.more != kNoDetail) {
        describe(finding.detail, nullptr);
        break;
      }
      const tNearMissName name{finding.item->line, finding.item->tag, false};
      describe(finding.detail, &name);
      break;
    }
    case tId::kMissingSlot1: {
      // Described at its header (its own section, another slot's) but
      // without the slot-1 section its initialization reads.
      if (!finding.section) {
        describe(finding.detail, nullptr);
        break;
      }
      const tNearMissName name{finding.line, finding.section->name, true};
      describe(finding.detail, &name);
      break;
    }
    case tId::kNearMissSection: {
      const tIniSection* section = finding.section;
      const tNearMissSection miss = nearMissSection(section->name, _account._caseSensitive != 0);
      if (miss.kind != tNearMissKind::kNumbered) break;
      const tNearMissName name{section->line, section->name, true};
      describe(miss.number, &name);
      break;
    }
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
    default:
      break;
  }
}

tProfileRead tChassisFindings::profileRead(const tChassisOutcome& outcome) const {
  tProfileRead read;
  const tIniItem* item = outcome.item;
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
  if (_quotedLines.count(read.line)) {
    read.otherwise = true;
    read.value = withoutQuotes(read.value);
  }
  return read;
}

}  // namespace nQVIni
