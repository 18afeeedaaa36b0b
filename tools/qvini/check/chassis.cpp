// qvini check's chassis findings: the lookups of the initialization hook, on
// the loaded document, for every section named like a chassis's slot 1, and
// the sections and tags that plainly mean one but that the hook never finds.
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "systemFile/chassisSectionName.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/nearMiss.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

}  // namespace

void tCheckAccount::reportChassis(const tIniDocument& document) {
  const tChassisLookup lookup(document);
  std::unordered_set<uint32_t> seen;
  // A section that no chassis reads may be one meant for a chassis.
  std::vector<const tIniSection*>& unread = _shared.unread;
  bool& anyRead = _shared.anyRead;
  std::unordered_map<const tIniSection*, tReader>& readers = _shared.readers;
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
  reportMissingSlots(document, lookup);
  reportStrayBoms(lookup, readers);
  reportUtf16Tail(lookup);
  // The rules that are units of their own, in the registry's order.
  _shared.lookup = &lookup;
  for (const std::unique_ptr<iRule>& rule : _rules) rule->finish(_shared, document);
  _shared.lookup = nullptr;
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

}  // namespace nQVIni
