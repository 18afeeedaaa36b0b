// qvini check's chassis findings: the lookups of the initialization hook, on
// the loaded document, for every section named like a chassis's slot 1, and
// the sections and tags that plainly mean one but that the hook never finds.
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "systemFile/chassisSectionName.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/addressChars.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/notAnAddress.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

bool hasSpaceAtAnEnd(std::string_view text) {
  return !text.empty() && (iniIsSpace(static_cast<unsigned char>(text.front())) ||
                           iniIsSpace(static_cast<unsigned char>(text.back())));
}

std::string_view addressOf(const tChassisOutcome& outcome) {
  return {outcome.item->value, outcome.addressLength};
}

}  // namespace

void tCheckAccount::reportChassis(const tIniDocument& document) {
  const tChassisLookup lookup(document);
  std::unordered_set<uint32_t> seen;
  // A section that no chassis reads may be one meant for a chassis.
  std::vector<const tIniSection*> unread;
  bool anyRead = false;
  std::unordered_map<const tIniSection*, tReader> readers;
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* candidate = iniSectionAt(document.sections, s);
    if (!candidate) continue;
    const nQVSystemFile::tChassisSectionName name =
        nQVSystemFile::chassisSectionOf(candidate->name, document.caseSensitive);
    const uint32_t chassis = name.chassis;
    const tIniSection* section = name.isSlot1() ? lookup.sectionOf(chassis) : nullptr;
    if (section == candidate)
      anyRead = true;
    else
      unread.push_back(candidate);
    if (section && seen.insert(chassis).second) {
      const tChassisOutcome outcome = lookup.outcomeOf(chassis, section);
      reportOutcome(outcome);
      readers.emplace(
          section,
          tReader{chassis, outcome.sends() ? static_cast<uint32_t>(_shared.outcomes.size() - 1)
                                           : kNoDetail});
    }
  }
  reportPieces(document, readers);
  reportRunOrder(readers);
  reportUnseenHeaders(lookup, readers);
  reportConflicts(readers);
  reportMissingSlots(document, lookup);
  reportStrayBoms(lookup, readers);
  reportUtf16Tail(lookup);
  reportSameAddresses();
  reportUnread(lookup, unread, document.caseSensitive);
  if (!anyRead) add({0, tId::kNoChassis});
}

void tCheckAccount::reportOutcome(const tChassisOutcome& outcome) {
  if (outcome.sends()) {
    _shared.outcomes.push_back(outcome);
    return;
  }
  const tIniSection* section = outcome.section;
  add({section->line, tId::kNoAddress, outcome.chassis, kNoDetail, section});
  for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
    const tIniItem* near = iniItemAt(section->items, i);
    if (near && nearMissTag(near->tag))
      add({near->line, tId::kNearMissTag, outcome.chassis, kNoDetail, section, near});
  }
}

void tCheckAccount::reportSameAddresses() {
  // Each address text, by the first chassis (in line order) that sends it.
  std::unordered_map<std::string_view, uint32_t> firstSender;
  for (uint32_t i = 0; i < _shared.outcomes.size(); ++i) {
    const std::string_view address = addressOf(_shared.outcomes[i]);
    if (address.empty()) continue;
    const auto placed = firstSender.emplace(address, i);
    if (!placed.second &&
        _shared.outcomes[i].item->line < _shared.outcomes[placed.first->second].item->line)
      placed.first->second = i;
  }
  for (uint32_t i = 0; i < _shared.outcomes.size(); ++i) {
    const tChassisOutcome& one = _shared.outcomes[i];
    const auto first = firstSender.find(addressOf(one));
    if (first != firstSender.end() && first->second != i)
      add({one.item->line, tId::kSameAddress, i, first->second, one.section, one.item});
    reportAddress(i);
  }
}

void tCheckAccount::reportAddress(uint32_t sent) {
  const tChassisOutcome& one = _shared.outcomes[sent];
  const std::string_view address = addressOf(one);
  // An address of spaces or quotes alone is told as none, not for its ends.
  const tNotAnAddress plainlyNot = notAnAddressOf(address);
  if (address.empty())
    add({one.item->line, tId::kEmptyAddress, sent, kNoDetail, one.section, one.item});
  else if (hasSpaceAtAnEnd(address) && plainlyNot != tNotAnAddress::kOnlySpaces)
    add({one.item->line, tId::kAddressSpace, sent, kNoDetail, one.section, one.item});
  if (plainlyNot != tNotAnAddress::kNone)
    add({one.item->line, tId::kNotAnAddress, sent, kNoDetail, one.section, one.item});
  if (addressCharsOf(address) != 0 && plainlyNot != tNotAnAddress::kOnlyQuotes)
    add({one.item->line, tId::kAddressChars, sent, kNoDetail, one.section, one.item});
  add({one.item->line, tId::kChassis, sent, kNoDetail, one.section, one.item});
}

void tCheckAccount::reportUnread(const tChassisLookup& lookup,
                                 const std::vector<const tIniSection*>& unread,
                                 int32_t caseSensitive) {
  for (const tIniSection* section : unread) {
    if (section->line == iniNoLine) continue;  // no header: the items before the first
    const tNearMissSection miss = nearMissSection(section->name, caseSensitive != 0);
    if (miss.kind == tNearMissKind::kNone) continue;
    // A chassis that has its own section reads that one.
    if (miss.kind == tNearMissKind::kNumbered && lookup.sectionOf(miss.number)) continue;
    add({section->line, tId::kNearMissSection, kNoDetail, kNoDetail, section});
  }
}

}  // namespace nQVIni
