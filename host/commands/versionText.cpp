#include "host/commands/versionText.h"

#include "common/optionNumbers.h"
#include "platform/qvosl/tSSVersion.h"
#include "platform/qvosl/versionLayout.h"

namespace nQVHost {

namespace {

// The widest field, the build, has four digits; more cannot be a version.
const std::size_t kMaxFieldDigits = 4;

// Decimal digits from text[at], advancing at past them; false when there are
// none or too many.
bool readField(const std::string& text, std::size_t& at, uint32_t& field) {
  const std::size_t start = at;
  field = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (at - start == kMaxFieldDigits) return false;
    field = field * 10 + static_cast<uint32_t>(text[at] - '0');
    ++at;
  }
  return at > start;
}

bool readSeparator(const std::string& text, std::size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}

}  // namespace

// The text form is read as the inverse of the platform's own printing: the
// fields are taken apart, and a packed word counts only if the platform
// prints exactly the text given (so "17.00.0f0" or "17.0.0F0" are not
// versions). Only the phase is not printed as a number; every one is tried.
tVersionText parseVersion(const std::string& text, uint32_t& packed) {
  if (text.find('.') == std::string::npos) {
    uint64_t number = 0;
    if (!nQVCommon::parseUnsigned(text, UINT32_MAX, number)) return kVersionMalformed;
    packed = static_cast<uint32_t>(number);
    return kVersionRead;
  }
  std::size_t at = 0;
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t update = 0;
  uint32_t build = 0;
  if (!readField(text, at, major) || !readSeparator(text, at, '.') || !readField(text, at, minor) ||
      !readSeparator(text, at, '.') || !readField(text, at, update) || at + 1 >= text.size()) {
    return kVersionMalformed;
  }
  ++at;  // the phase letter, which the printing below checks
  if (!readField(text, at, build) || at != text.size()) return kVersionMalformed;
  using namespace nQVOSLVersion;
  if (!fits(major, kMajor) || !fits(minor, kMinor) || !fits(update, kUpdate) ||
      !fits(build, kBuild)) {
    return kVersionMalformed;
  }

  unsigned matches = 0;
  uint32_t found = 0;
  for (uint32_t phase = 0; fits(phase, kPhase); ++phase) {
    const uint32_t candidate = packVersion(major, minor, update, phase, build);
    char printed[tSSVersion::kTextCapacity];
    tSSVersion(candidate).toString(printed);
    if (text != printed) continue;
    found = candidate;
    ++matches;
  }
  if (matches == 0) return kVersionMalformed;
  if (matches > 1) return kVersionAmbiguous;
  packed = found;
  return kVersionRead;
}

}  // namespace nQVHost
