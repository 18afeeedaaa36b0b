/*
 * Turns raw bytes into load settings and into ini files full of near misses, and judges a file by
 * running the fixer over it in four tier combinations. Each run's outcome is compared with its own
 * edits and, outside the bring-up tiers, with the lookups of the input, and is then fixed again to
 * see that nothing is left to do. The first broken rule comes back as text that starts with the
 * tier's name. No state is kept between calls.
 */
#include "tests/tools/fix/fixProperty.h"

#include <vector>

#include "ini/ini.h"
#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/fix/fixRules.h"
#include "tools/qvini/qviniFix.h"

namespace nQVTest {

namespace {

using namespace nQVIni;

// The lines a recipe picks from: a header, an item or a comment, without
// their line end. "%" stands for a value the next byte picks.
const char* const kLines[] = {
    "[Chassis1Slot1]",
    "[Chassis2Slot1]",
    "[chassis1slot1]",
    "[Chasis1Slot1]",
    "[Chassis2Slt1]",
    "[Chassis3Slot1]",
    "[Chassis2]",
    "[S]",
    "[s]",
    "; [Chassis2Slot1]",
    "#[Chassis3Slot1]",
    "//[Chassis1Slot1]",
    "AddressInfo=%",
    "AddressInfo = %",
    "addressinfo=%",
    "AdressInfo=%",
    "AddressInfo Line1=%",
    "AddressInfo line1=%",
    "AddressInfo Line2=%",
    "AddressInfo Line3=%",
    "AddressInfo Line0=%",
    "AddressInfo Line 2=%",
    "k=%",
    "K=%",
    "k Line1=%",
    "k Line2=%",
    "j=%",
    "AddressInfo=% ;c",
    "AddressInfo:%",
    "AddressInfo=",
    "; comment",
    "",
    "no separator",
    "\xEF\xBB\xBF[Chassis2Slot1]",
    "'AddressInfo'='%'",
    "AddressInfo=\"%\"",
};
constexpr size_t kLineCount = sizeof kLines / sizeof kLines[0];
const char* const kValues[] = {"PCI::4::0::0", "PCI::5::0::0", "PCI::", "4::0::0", "X", "Y", "",
                               " PCI::4 ",     "PCI::4;c"};
constexpr size_t kValueCount = sizeof kValues / sizeof kValues[0];

}  // namespace

tLoadSettings fixSettingsOf(uint8_t byte) {
  // Byte 0x2F, for example, gives flags 15, repeats merged and case compared; the top two bits are
  // ignored.
  return {static_cast<uint32_t>(byte & 0x0F), (byte & 0x10) == 0, (byte & 0x20) != 0};
}

std::string generatedSystemFile(const uint8_t* recipe, size_t size) {
  std::string file;
  for (size_t at = 0; at < size; ++at) {
    const uint8_t pick = recipe[at];
    // With 36 lines, picks 36 to 63 wrap round to the first 28. The bytes 0x4C 0x0A give
    // "AddressInfo=PCI::5::0::0" and CR LF: 0x4C holds 12 in its low six bits and 1 in its top
    // two, and 10 % 9 is value 1.
    const std::string line = kLines[(pick & 0x3F) % kLineCount];
    for (const char c : line) {
      if (c != '%') {
        file += c;
        continue;
      }
      // The value's byte is used up here, so it picks no line of its own; a recipe that ends
      // before it takes value 0.
      file += kValues[at + 1 < size ? recipe[++at] % kValueCount : 0];
    }
    // Most lines end in LF; the top bits give the others, a NUL among them.
    const uint8_t end = pick >> 6;
    if (end == 3)
      file += '\0';
    else
      file += end == 1 ? "\r\n" : end == 2 ? "\r" : "\n";
  }
  return file;
}

std::string fixPropertyFault(const std::string& bytes, const tLoadSettings& settings) {
  struct tTiers {
    const char* name;
    tFixTiers tiers;
  };
  const tTiers all[] = {{"fix", {false, false}},
                        {"fix --bring-up", {true, false}},
                        {"fix --unsafe", {false, true}},
                        {"fix --bring-up --unsafe", {true, true}}};
  for (const tTiers& one : all) {
    nFix::tFixOutcome outcome;
    std::vector<tAppliedFix> applied;
    const nFix::tFixStatus status = fixBytes(bytes, settings, one.tiers, outcome, applied);
    // Ends the whole check, so the tiers after this one are not tried either.
    if (status.fault == nFix::tFault::kOutOfMemory) return "";
    const std::string said = std::string(one.name) + ": ";
    if (status.failed()) return said + status.message;
    if (nFix::applyEdits(bytes, outcome.edits) != outcome.bytes)
      return said + "its edits are not the bytes it leaves";
    // Bring-up fixes are meant to change what a chassis finds, so those two tiers are left out of
    // this comparison.
    if (!one.tiers.bringUp && outcome.passes > 0 &&
        !nFix::sameLookups(bytes, outcome.bytes, settings))
      return said + "the lookups changed";
    nFix::tFixOutcome again;
    std::vector<tAppliedFix> appliedAgain;
    const nFix::tFixStatus second =
        fixBytes(outcome.bytes, settings, one.tiers, again, appliedAgain);
    if (second.fault == nFix::tFault::kOutOfMemory) return "";
    if (second.failed()) return said + "the second run: " + second.message;
    if (again.passes != 0)
      return said + "a second run changes the file again: " + appliedAgain.front().title;
  }
  return "";
}

}  // namespace nQVTest
