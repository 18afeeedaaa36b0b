// qvini check's chassis findings: the lookups of the initialization hook, on
// the loaded document, for every section named like a chassis's slot 1.
#include "tools/qvini/checkAnalysis.h"

#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "ini/ini.h"

namespace nQvini {

namespace {

// An address text is shown whole up to this length.
constexpr size_t kShownAddress = 256;
// The section that the initialization hook reads for chassis N, and its key.
constexpr const char* kChassisFormat = "Chassis%uSlot1";
constexpr size_t kChassisPrefix = 7;  // "Chassis"
constexpr size_t kChassisSuffix = 5;  // "Slot1"
constexpr const char* kAddressTag = "AddressInfo";

// The chassis number in a name of the form Chassis<N>Slot1, whatever the
// case; whether the hook would read the section is the lookup's to say.
bool chassisNumberOf(const char* name, uint32_t& number) {
  const size_t length = std::strlen(name);
  if (length <= kChassisPrefix + kChassisSuffix) return false;
  const size_t digits = length - kChassisPrefix - kChassisSuffix;
  if (digits > 10) return false;
  uint64_t value = 0;
  for (size_t i = kChassisPrefix; i < kChassisPrefix + digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    value = value * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  if (value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

void tCheckAnalysis::reportChassis() {
  std::unordered_set<uint32_t> seen;
  for (int32_t s = 1; s <= recordListCount(_loaded.sections); ++s) {
    const tIniSection* candidate = iniSectionAt(_loaded.sections, s);
    uint32_t chassis = 0;
    if (!candidate || !chassisNumberOf(candidate->name, chassis) || !seen.insert(chassis).second)
      continue;
    // The lookups of the initialization hook, with its name for the section.
    char name[32];
    std::snprintf(name, sizeof name, kChassisFormat, chassis);
    const tIniSection* section = iniFindSection(&_loaded, name);
    if (!section) continue;
    const tIniItem* item = iniFindItem(section, _loaded.caseSensitive, kAddressTag);
    const std::string number = std::to_string(chassis);
    if (item && item->value) {
      const std::string value = item->value;
      add(item->line, tSeverity::kNote, "chassis", section->name, item->tag,
          "initializing chassis " + number + " sends " +
              shownText(value.substr(0, value.find(';')), kShownAddress) + " in request 0");
    } else {
      add(section->line, tSeverity::kWarning, "no-address", section->name, nullptr,
          "the section has no " + std::string(kAddressTag) + " value: initializing chassis " +
              number + " records -50207");
    }
  }
}

}  // namespace nQvini
