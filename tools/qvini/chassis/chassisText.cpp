/*
 * Puts one chassis's outcome, a refusal or a profile read into a phrase that the caller sets into
 * its own line. outcomeWords gives either the address sent or the status recorded with its cause,
 * and ends a recorded one with where(), which points at a near miss or else at the section. Values
 * and names from the file go through shownText, and its lines through entry.line(), so that they
 * carry the editor's numbers.
 */
#include "tools/qvini/chassis/chassisText.h"

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/analysis/loadFailure.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;

std::string at(const std::string& place, int32_t line) { return place + std::to_string(line); }

// The name a near miss means.
std::string meantBy(const tNearMissName& name, uint32_t chassis) {
  return name.isSection ? sectionNameOf(chassis) : std::string(kAddressKey);
}

// " (NEW:14 "Chasis3Slot1", did you mean "Chassis3Slot1"?)", or at the
// section's header where check names no near miss.
std::string where(const tChassisEntry& entry, const std::string& place) {
  if (!entry.described || entry.described->nearMisses.empty()) {
    const tIniSection* section = entry.outcome.section;
    return section ? " (" + at(place, entry.line(section->line)) + ")" : std::string();
  }
  const std::vector<tNearMissName>& misses = entry.described->nearMisses;
  const tNearMissName& first = misses.front();
  std::string words = " (" + at(place, entry.line(first.line)) + " " + shownText(first.text) +
                      ", did you mean " + shownText(meantBy(first, entry.outcome.chassis)) + "?";
  // The first miss is quoted above, so three misses end in ", and 2 more".
  if (misses.size() > 1) words += ", and " + std::to_string(misses.size() - 1) + " more";
  return words + ")";
}

}  // namespace

std::string outcomeWords(const tChassisEntry& entry, const std::string& place) {
  const tChassisOutcome& outcome = entry.outcome;
  if (outcome.sends())
    return "sends " +
           shownText(outcome.item->value, outcome.addressLength, outcome.addressLength,
                     kShownAddress) +
           " (" + at(place, entry.line(outcome.item->line)) + ")";
  std::string words = "records " + std::to_string(outcome.status) + ": ";
  // The causes after kNoSection read outcome.section, so an outcome with one of them must carry
  // its section; for kNoSection the name is worked out from the chassis number.
  switch (outcome.cause) {
    case tOutcomeCause::kNoSection:
      words += "no section " + shownText(sectionNameOf(outcome.chassis));
      break;
    case tOutcomeCause::kNoKey:
      words += "no " + std::string(kAddressKey) + " in " + shownText(outcome.section->name);
      break;
    case tOutcomeCause::kNoValue:
    case tOutcomeCause::kSent:
      words +=
          std::string(kAddressKey) + " in " + shownText(outcome.section->name) + " has no value";
      break;
  }
  return words + where(entry, place);
}

std::string refusedWords(int32_t result) {
  return "records " + std::to_string(kErrNotLoaded) + ": " + loadFailure(result);
}

std::string profileWords(const tChassisEntry& entry, const std::string& place) {
  const tProfileRead& read = entry.profile;
  // Nothing else of the read is used when no value was found, its line included.
  if (!read.found) return "no " + std::string(kAddressKey);
  const tTextField value = fieldOf(read.value);
  return shownText(value.text, value.shown, value.length) + " (" +
         at(place, entry.line(read.line)) + ")";
}

}  // namespace nQVIni
