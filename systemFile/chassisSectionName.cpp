#include "systemFile/chassisSectionName.h"

#include <cstdio>
#include <cstring>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"

namespace nQVSystemFile {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* digitsEnd(const char* text) {
  while (isDigit(*text)) ++text;
  return text;
}

// The words of the slot-1 section's name around the chassis number:
// "Chassis", and "Slot" with the slot number "1" after it.
struct tFormatWords {
  std::string prefix;
  std::string slotWord;
  std::string slotOne;
};

const tFormatWords& formatWords() {
  static const tFormatWords* const words = [] {
    const std::string suffix(kSectionFormat + kSectionPrefixLength + 2);  // past the "%u"
    size_t number = suffix.size();
    while (number > 0 && isDigit(suffix[number - 1])) --number;
    return new tFormatWords{std::string(kSectionFormat, kSectionPrefixLength),
                            suffix.substr(0, number), suffix.substr(number)};
  }();
  return *words;
}

// The digits of a slot number with its leading zeros dropped ("0" stays).
std::string withoutLeadingZeros(const char* begin, const char* end) {
  while (end - begin > 1 && *begin == '0') ++begin;
  return std::string(begin, end);
}

}  // namespace

std::string sectionNameOf(uint32_t chassis) {
  char name[kLongestSectionName + 1];
  std::snprintf(name, sizeof name, kSectionFormat, chassis);
  return name;
}

tChassisSectionName chassisSectionOf(const char* name, int32_t caseSensitive) {
  const tChassisSectionName none = {tChassisSectionKind::kNone, 0};
  const tFormatWords& words = formatWords();
  // The pieces are found by position; the comparison with the name that
  // the pieces give decides, as the lookup would.
  const char* text = caseSensitive ? name : iniSkipSpace(name);
  if (std::strlen(text) <= words.prefix.size()) return none;
  const char* number = text + words.prefix.size();
  const char* numberEnd = digitsEnd(number);
  const size_t digits = static_cast<size_t>(numberEnd - number);
  if (digits == 0 || digits > kChassisNumberDigits) return none;
  uint64_t value = 0;
  for (const char* p = number; p != numberEnd; ++p)
    value = value * 10 + static_cast<uint64_t>(*p - '0');
  if (value > UINT32_MAX) return none;
  const uint32_t chassis = static_cast<uint32_t>(value);

  tChassisSectionKind kind = tChassisSectionKind::kChassis;
  std::string written = words.prefix + std::to_string(chassis);
  if (*iniSkipSpace(numberEnd) != '\0') {
    if (std::strlen(numberEnd) <= words.slotWord.size()) return none;
    const char* slot = numberEnd + words.slotWord.size();
    const char* slotEnd = digitsEnd(slot);
    if (slotEnd == slot) return none;
    const std::string slotDigits(slot, slotEnd);
    if (slotDigits == words.slotOne) {
      kind = tChassisSectionKind::kSlot1;
      written = sectionNameOf(chassis);
    } else {
      if (withoutLeadingZeros(slot, slotEnd) == words.slotOne) return none;
      kind = tChassisSectionKind::kOtherSlot;
      written += words.slotWord + slotDigits;
    }
  }
  if (iniCompareNames(caseSensitive, name, written.c_str()) != 0) return none;
  return {kind, chassis};
}

}  // namespace nQVSystemFile
