/*
 * Works out what initializing a chassis would send, without sending anything. A number becomes a
 * section name, the lookup table gives the section, and the address item found there decides
 * between an outcome that sends and one that holds an error and its cause. The table is filled
 * once in the constructor, so later lookups scan no section list.
 */
#include "tools/qvini/check/chassisOutcome.h"

#include <cstdio>
#include <cstring>

#include "systemFile/driverRequests.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

using namespace nQVSystemFile;

std::string tChassisOutcome::address() const {
  return item ? std::string(item->value, addressLength) : std::string();
}

std::string inRequestText() { return " in request " + std::to_string(kInitializeRequest); }

// Call it only for an outcome that sends, because item is dereferenced unchecked.
std::string sendsText(const tChassisOutcome& outcome) {
  return "initializing chassis " + std::to_string(outcome.chassis) + " sends " +
         shownText(outcome.item->value, outcome.addressLength, outcome.addressLength,
                   kShownAddress) +
         inRequestText();
}

std::string sectionNameOf(uint32_t number) {
  char name[kLongestSectionName + 1];
  std::snprintf(name, sizeof name, kSectionFormat, number);
  return name;
}

bool chassisNumberOf(const char* name, uint32_t& number) {
  const size_t length = std::strlen(name);
  // At least one digit must remain, and the test also keeps the subtraction below from wrapping
  // around.
  if (length <= kSectionPrefixLength + kSectionSuffixLength) return false;
  const size_t digits = length - kSectionPrefixLength - kSectionSuffixLength;
  if (digits > kChassisNumberDigits) return false;
  // Summed in 64 bits so that a number past UINT32_MAX is refused: 4294967296 would wrap to 0 in
  // 32 bits. The caller's number is written only on success.
  uint64_t value = 0;
  for (size_t i = kSectionPrefixLength; i < kSectionPrefixLength + digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    value = value * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  if (value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

tChassisLookup::tChassisLookup(const tIniDocument& document)
    : _caseSensitive(document.caseSensitive),
      _sections(firstByName<tIniSection>(document.caseSensitive)) {
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    // emplace leaves an existing entry alone, so of several sections with equal names the first in
    // the document wins.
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
    // The section is tested first, since without one the item is null too and the cause would
    // wrongly read kNoKey.
    const tOutcomeCause cause = !section ? tOutcomeCause::kNoSection
                                : !item  ? tOutcomeCause::kNoKey
                                         : tOutcomeCause::kNoValue;
    return {number, section, nullptr, kErrAddressMissing, 0, cause};
  }
  return {number, section, item, 0, sentAddressLength(item->value), tOutcomeCause::kSent};
}

}  // namespace nQVIni
