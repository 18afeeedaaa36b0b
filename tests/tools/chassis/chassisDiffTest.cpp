// qvini diff on pairs of system description files, each change one that
// people make, and qvini chassis on every file of them held against the
// initialization hook itself (the real module through its stand-in
// platform): the outcome each line names is the one the component gives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "systemFile/systemFileRule.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"
#include "tests/tools/tInitializationTest.h"
#include "tools/qvini/jsonBytes.h"

namespace nQVTest {
namespace {

using nlohmann::json;

// The numbers each file's chassis are held against the hook for.
constexpr int32_t kLastChassis = 9;

std::string utf16(const std::string& ascii, bool withMark) {
  std::string bytes = withMark ? std::string("\xFF\xFE", 2) : std::string();
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

std::string crlf(const std::string& text) {
  std::string result;
  for (const char c : text) result += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return result;
}

const std::string kTwoChassis =
    "[Chassis1Slot1]\n"
    "AddressInfo = PCI::4::0::0;upstream\n"
    "[Chassis2Slot1]\n"
    "AddressInfo = PCI::22::0::0\n";
const std::string kChassisOne = "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;up\n";
const std::string kJoined =
    "[Chassis3Slot1]\n"
    "AddressInfo Line1 = PCI::38::\n"
    "AddressInfo Line2 = 0::0;x\n";
const std::string kReformatted =
    "; chassis, in another order\n"
    "\n"
    "[Chassis2Slot1]\n"
    "  addressinfo=PCI::22::0::0\n"
    "\n"
    "[ CHASSIS1SLOT1 ]\n"
    "Module = system controller\n"
    "AddressInfo=PCI::4::0::0;upstream\n";
const std::string kRefusedUtf16 =
    "records -50204: the loader gives -3: unsupported encoding: the file begins with a UTF-16 or "
    "UTF-32 byte-order mark; save the file as UTF-8 or ANSI, which the loader reads";
const std::string kNulInSystem = "[System]\nName = rack" + std::string(1, '\0') + "Bay = 2\n";

// A text as a reader of qvini's JSON gets it back: a byte that is not part
// of a UTF-8 character comes back as the character of its value.
std::string asJsonReadsIt(const std::string& bytes) {
  std::ostringstream written;
  nQVIni::writeJsonText(written, bytes);
  return json::parse(written.str()).get<std::string>();
}

struct tPair {
  const char* name;
  std::string before;
  std::string after;
  std::vector<std::string> options;
  int status;
  std::vector<std::string> lines;
};
void PrintTo(const tPair& pair, std::ostream* out) { *out << pair.name; }

const tPair kPairs[] = {
    {"addressChanged",
     kTwoChassis,
     "[Chassis1Slot1]\nAddressInfo = PCI::5::0::0;upstream\n[Chassis2Slot1]\nAddressInfo = "
     "PCI::22::0::0\n",
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\" (OLD:2) -> sends \"PCI::5::0::0\" (NEW:2)"}},
    // Both readers read the new comment: no chassis changes.
    {"commentAfterTheCutChanged",
     kTwoChassis,
     "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;moved upstream\n[Chassis2Slot1]\nAddressInfo = "
     "PCI::22::0::0\n",
     {},
     0,
     {}},
    {"sectionRenamed",
     "[Chassis3Slot1]\nAddressInfo = PCI::38::0::0\n",
     "[Chasis3Slot1]\nAddressInfo = PCI::38::0::0\n",
     {},
     1,
     {"chassis 3: sends \"PCI::38::0::0\" (OLD:2) -> records -50207: no section \"Chassis3Slot1\" "
      "(NEW:1 \"Chasis3Slot1\", did you mean \"Chassis3Slot1\"?)"}},
    {"tagMisspellingMended",
     "[Chassis4Slot1]\nAdressInfo = PCI::52::0::0\n",
     "[Chassis4Slot1]\nAddressInfo = PCI::52::0::0\n",
     {},
     1,
     {"chassis 4: records -50207: no AddressInfo in \"Chassis4Slot1\" (OLD:2 \"AdressInfo\", did "
      "you mean \"AddressInfo\"?) -> sends \"PCI::52::0::0\" (NEW:2)"}},
    // The loader joins the later section to the first and keeps its value;
    // Windows' profile functions still read the first.
    {"duplicateSectionAddedAfter",
     kChassisOne,
     kChassisOne + "[System]\nName = x\n[chassis1slot1]\nAddressInfo = PCI::5::0::0;moved\n",
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\" (OLD:2) -> sends \"PCI::5::0::0\" (NEW:6)"}},
    {"duplicateSectionAddedAfterWithoutMerging",
     kChassisOne,
     kChassisOne + "[System]\nName = x\n[chassis1slot1]\nAddressInfo = PCI::5::0::0;moved\n",
     {"--no-merge"},
     0,
     {}},
    {"duplicateSectionAddedBefore",
     kChassisOne,
     "[Chassis1Slot1]\nAddressInfo = PCI::9::0::0;new\n" + kChassisOne,
     {},
     1,
     {"chassis 1: Windows' profile functions read \"PCI::4::0::0;up\" (OLD:2) -> "
      "\"PCI::9::0::0;new\" (NEW:2)"}},
    {"duplicateSectionWithoutAddressAddedBefore",
     kChassisOne,
     "[Chassis1Slot1]\nModule = x\n" + kChassisOne,
     {},
     1,
     {"chassis 1: Windows' profile functions read \"PCI::4::0::0;up\" (OLD:2) -> no AddressInfo"}},
    {"continuationRunBroken",
     kJoined,
     "[Chassis3Slot1]\nAddressInfo Line1 = PCI::38::\nBus = 38\nAddressInfo Line2 = 0::0;x\n",
     {},
     1,
     {"chassis 3: sends \"PCI::38::0::0\" (OLD:2) -> sends \"PCI::38::\" (NEW:2)"}},
    // The profile functions join no run: they read the plain item.
    {"joinedRunGainsAPlainRepeat",
     kJoined,
     kJoined + "AddressInfo = PCI::39::0::0\n",
     {},
     1,
     {"chassis 3: Windows' profile functions read no AddressInfo -> \"PCI::39::0::0\" (NEW:4)"}},
    {"savedAsUtf16WithoutMark",
     "\xEF\xBB\xBF" + crlf(kChassisOne),
     utf16(crlf(kChassisOne), false),
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\" (OLD:2) -> records -50207: no section \"Chassis1Slot1\""}},
    // The loader refuses a UTF-16 mark: every chassis records it, which is
    // a change like any other, both ways.
    {"savedAsUtf16WithMark",
     kChassisOne,
     utf16(kChassisOne, true),
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\" (OLD:2) -> " + kRefusedUtf16}},
    {"savedAsUtf8Again",
     utf16(kTwoChassis, true),
     kTwoChassis,
     {},
     1,
     {"chassis 1: " + kRefusedUtf16 + " -> sends \"PCI::4::0::0\" (NEW:2)",
      "chassis 2: " + kRefusedUtf16 + " -> sends \"PCI::22::0::0\" (NEW:4)"}},
    {"refusedAgainstNothing",
     "; no chassis yet\n",
     utf16(kChassisOne, true),
     {},
     1,
     {"every chassis: records -50207: the file describes no chassis -> " + kRefusedUtf16}},
    {"refusedBoth", utf16(kChassisOne, true), utf16(kTwoChassis, true), {}, 0, {}},
    {"refusedBothVerbose",
     utf16(kChassisOne, true),
     utf16(kTwoChassis, true),
     {"-v"},
     0,
     {"every chassis: unchanged: " + kRefusedUtf16}},
    {"byteOrderMarkDropped", "\xEF\xBB\xBF" + kChassisOne, kChassisOne, {}, 0, {}},
    {"latin1ToUtf8",
     "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\xA0;up\n",
     "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\xC2\xA0;up\n",
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\\xA0\" (OLD:2) -> sends \"PCI::4::0::0\xC2\xA0\" (NEW:2)"}},
    {"chassisAddedAndRemoved",
     kTwoChassis,
     "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;upstream\n[Chassis3Slot1]\nAddressInfo = "
     "PCI::38::0::0\n",
     {},
     1,
     {"chassis 2: sends \"PCI::22::0::0\" (OLD:4) -> records -50207: no section \"Chassis2Slot1\"",
      "chassis 3: records -50207: no section \"Chassis3Slot1\" -> sends \"PCI::38::0::0\" "
      "(NEW:4)"}},
    // The slot-1 header lost: the chassis is still described by its own
    // section, so the diff names it.
    {"slotOneHeaderRenamedToAnotherSlot",
     "[Chassis1]\nModel = 7730\n[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n",
     "[Chassis1]\nModel = 7730\n[Chassis1Slot2]\nAddressInfo = PCI::4::0::0\n",
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\" (OLD:4) -> records -50207: no section \"Chassis1Slot1\" "
      "(NEW:1 \"Chassis1\", did you mean \"Chassis1Slot1\"?)"}},
    // The lines are an editor's, as check's: a NUL byte ends no line.
    {"linesAfterANulByte",
     kNulInSystem + "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n",
     kNulInSystem + "[Chasis1Slot1]\nAddressInfo = PCI::4::0::0\n",
     {},
     1,
     {"chassis 1: sends \"PCI::4::0::0\" (OLD:4) -> records -50207: no section \"Chassis1Slot1\" "
      "(NEW:3 \"Chasis1Slot1\", did you mean \"Chassis1Slot1\"?)"}},
    {"reformatted", kTwoChassis, kReformatted, {}, 0, {}},
    {"reformattedVerbose",
     kTwoChassis,
     kReformatted,
     {"-v"},
     0,
     {"chassis 1: unchanged: sends \"PCI::4::0::0\" (NEW:8)",
      "chassis 2: unchanged: sends \"PCI::22::0::0\" (NEW:4)"}},
    {"crlfAgainstLf", crlf(kTwoChassis), kTwoChassis, {}, 0, {}},
};

class tChassisDiffTest : public tInitializationTest, public ::testing::WithParamInterface<tPair> {
 protected:
  // What qvini chassis says each chassis gets, held against the hook.
  void expectAgreement(const std::string& bytes, const std::string& label) {
    systemFile.write(bytes);
    const tRun run = runQVIni({"chassis", "--json", systemFile.path()});
    const std::string missing = "records " + std::to_string(nQVSystemFile::kErrAddressMissing);
    std::vector<std::string> says(kLastChassis + 1, missing);
    ASSERT_EQ(run.status, 0) << label << ": " << run.err;
    for (const std::string& line : linesOf(run.out)) {
      const json chassis = json::parse(line);
      if (chassis["chassis"].is_null()) {
        // A file the loader refuses: its one line is every chassis's.
        EXPECT_EQ(chassis["cause"], "not-loaded") << label;
        for (std::string& one : says) one = "records " + chassis["status"].dump();
        continue;
      }
      const int number = chassis["chassis"];
      ASSERT_LE(number, kLastChassis) << label;
      says[static_cast<size_t>(number)] =
          chassis["status"] == 0 ? "sends " + chassis["address"].get<std::string>()
                                 : "records " + std::to_string(chassis["status"].get<int>());
    }
    for (int32_t chassis = 0; chassis <= kLastChassis; ++chassis) {
      std::string does = hookDoes(chassis);
      if (does.compare(0, 6, "sends ") == 0) does = "sends " + asJsonReadsIt(does.substr(6));
      EXPECT_EQ(does, says[static_cast<size_t>(chassis)]) << label << ", chassis " << chassis;
    }
  }

  tTempFolder folder;
};

TEST_P(tChassisDiffTest, namesWhatChangesForEachChassis) {
  const tPair& pair = GetParam();
  std::vector<std::string> arguments = {"diff"};
  arguments.insert(arguments.end(), pair.options.begin(), pair.options.end());
  arguments.push_back(folder.write("old.ini", pair.before));
  arguments.push_back(folder.write("new.ini", pair.after));
  const tRun run = runQVIni(arguments);
  EXPECT_EQ(run.status, pair.status) << run.err;
  EXPECT_EQ(linesOf(run.out), pair.lines);
  EXPECT_EQ(run.err.empty(), pair.status != 2) << run.err;
  expectAgreement(pair.before, std::string(pair.name) + ", OLD");
  expectAgreement(pair.after, std::string(pair.name) + ", NEW");
}

INSTANTIATE_TEST_SUITE_P(pairs, tChassisDiffTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<tPair>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nQVTest
