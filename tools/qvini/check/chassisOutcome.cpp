/*
 * Resolves a chassis number to what its initialization would send. The constructor indexes the
 * document's sections by name once; outcomeOf then goes from number to section name, section and
 * address item, and ends in a length to send or an error with its cause. Outcomes point into the
 * document, so their text can be read only while it lives.
 */
#include "tools/qvini/check/chassisOutcome.h"

#include "systemFile/driverRequests.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

using namespace nQVSystemFile;

std::string tChassisOutcome::address() const {
  return item ? std::string(item->value, addressLength) : std::string();
}

std::string inRequestText() { return " in request " + std::to_string(kInitializeRequest); }

// Only for an outcome that sends: item is dereferenced unchecked, and is null otherwise.
std::string sendsText(const tChassisOutcome& outcome) {
  return "initializing chassis " + std::to_string(outcome.chassis) + " sends " +
         shownText(outcome.item->value, outcome.addressLength, outcome.addressLength,
                   kShownAddress) +
         inRequestText();
}

bool chassisNumberOf(const char* name, uint32_t& number) {
  const tChassisSectionName read = chassisSectionOf(name, 0);
  if (!read.isSlot1()) return false;
  number = read.chassis;
  return true;
}

tChassisLookup::tChassisLookup(const tIniDocument& document)
    : _caseSensitive(document.caseSensitive),
      _sections(firstByName<tIniSection>(document.caseSensitive)) {
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    // emplace keeps an entry already there, so the first of several sections with equal names
    // wins.
    if (section) _sections.emplace(tNameKey{section->name}, section);
  }
}

const tIniSection* tChassisLookup::sectionNamed(const std::string& name) const {
  const auto found = _sections.find(tNameKey{name.c_str()});
  return found == _sections.end() ? nullptr : found->second;
}

const tIniSection* tChassisLookup::sectionOf(uint32_t number) const {
  return sectionNamed(sectionNameOf(number));
}

tChassisOutcome tChassisLookup::outcomeOf(uint32_t number) const {
  return outcomeOf(number, sectionOf(number));
}

tChassisOutcome tChassisLookup::outcomeOf(uint32_t number, const tIniSection* section) const {
  const tIniItem* item = section ? iniFindItem(section, _caseSensitive, kAddressKey) : nullptr;
  if (!item || !item->value) {
    // A missing section also leaves item null, so it is tested first; otherwise it would pass for
    // kNoKey.
    const tOutcomeCause cause = !section ? tOutcomeCause::kNoSection
                                : !item  ? tOutcomeCause::kNoKey
                                         : tOutcomeCause::kNoValue;
    // An item without a value is dropped here too; only the cause still tells of it.
    return {number, section, nullptr, kErrAddressMissing, 0, cause};
  }
  return {number, section, item, 0, sentAddressLength(item->value), tOutcomeCause::kSent};
}

}  // namespace nQVIni
