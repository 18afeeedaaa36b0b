// qvini check against the initialization hook itself: for each file and
// chassis, the component (the real module, through its stand-in platform)
// sends the address text that check's note names, or records -50207 where
// check has no note for that chassis; a file without a chassis section
// makes every chassis record -50207.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "systemFile/systemFileRule.h"
#include "tests/tools/tInitializationTest.h"
#include "tests/tools/qviniTestSupport.h"

namespace nQVTest {
namespace {

// Chassis 0 to 8 are compared for each file, so a result list holds nine entries and the chassis
// number is its index. The numbers in the files below stay within this range, and those no file
// describes are held to the error record too.
constexpr int32_t kLastChassis = 8;

// A text saved as UTF-16 without a byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian) {
  // Each code unit becomes two bytes, with no mark in front: 'A' (0x0041) gives 41 00 in
  // little-endian order and 00 41 in big-endian order.
  std::string bytes;
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// What check says chassis N gets: "sends TEXT", or "records -50207".
std::vector<std::string> checkSays(const std::string& path, bool& noChassis) {
  // Every chassis starts with the error record, and only a note of kind "chassis" replaces it.
  // Silence from check is therefore a statement that the hook has to confirm as well.
  std::vector<std::string> says(kLastChassis + 1,
                                "records " + std::to_string(nQVSystemFile::kErrAddressMissing));
  // Cleared here because the loop only ever turns it on: one "no-chassis" finding among the lines
  // is enough.
  noChassis = false;
  const nQVTest::tRun run = nQVTest::runQVIni({"check", "--json", path});
  for (const std::string& line : nQVTest::linesOf(run.out)) {
    const nlohmann::json finding = nlohmann::json::parse(line);
    // This test has to come before the lookups: on a const json, operator[] requires the key to
    // exist.
    if (!finding.contains("kind")) continue;
    noChassis = noChassis || finding["kind"] == "no-chassis";
    if (finding["kind"] != "chassis") continue;
    const std::string message = finding["message"];
    const std::string prefix = "initializing chassis ";
    // The number begins right after the prefix and ends where the quoted address is introduced. In
    // a message with `initializing chassis 3 sends "PCI::38::0::0" in request 0`, the text between
    // the two positions is "3", and 8 is the length of the ` sends "` that is skipped before the
    // address.
    const size_t number = message.find(prefix) + prefix.size();
    const size_t sends = message.find(" sends \"", number);
    // Searched from the back, so that a quotation mark inside the address text does not end it
    // early.
    const size_t end = message.rfind("\" in request 0");
    const int chassis = std::stoi(message.substr(number, sends - number));
    // A note for a chassis past the last one compared is dropped, since the list has no entry for
    // it.
    if (chassis <= kLastChassis)
      says[static_cast<size_t>(chassis)] = "sends " + message.substr(sends + 8, end - sends - 8);
  }
  return says;
}

// Puts check's notes and the hook's behaviour into the same wording, "sends TEXT" or "records
// STATUS", so that plain string comparison decides whether they agree.
class tChassisAgreementTest : public tInitializationTest {
 protected:
  void expectAgreement(const std::string& bytes, const std::string& label) {
    // The file has to be in place first: check is given the very path the hook reads, so both
    // judge the same bytes.
    systemFile.write(bytes);
    bool noChassis = false;
    const std::vector<std::string> says = checkSays(systemFile.path(), noChassis);
    for (int32_t chassis = 0; chassis <= kLastChassis; ++chassis) {
      const std::string does = hookDoes(chassis);
      EXPECT_EQ(does, says[static_cast<size_t>(chassis)]) << label << ", chassis " << chassis;
      // A "no-chassis" finding speaks for the whole file, so it is held against the hook by
      // itself, whatever chassis notes the same run printed.
      if (noChassis) {
        EXPECT_EQ(does, "records " + std::to_string(nQVSystemFile::kErrAddressMissing)) << label;
      }
    }
  }
};

TEST_F(tChassisAgreementTest, onTheExamples) {
  for (const char* name : {"pxiesys.ini", "pxiesys-flawed.ini", "pxiesys-bringup.ini",
                           "pxiesys-slips.ini", "pxiesys-utf16.ini"}) {
    // Read in binary so that line ends and UTF-16 bytes reach the hook as they are stored.
    std::ifstream in(std::string(QVINI_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    expectAgreement(bytes.str(), name);
  }
}

// qvini fix before the hook: the safe fixes change what no chassis does;
// --bring-up makes each chassis it repairs send its intended address, and
// every other chassis does what it did before.
TEST_F(tChassisAgreementTest, fixesChangeOnlyWhatTheyRepair) {
  struct tCase {
    const char* name;
    std::string bytes;
    // Chassis left out must do the same after --bring-up as before it, so an empty list says that
    // the repair may change no chassis.
    std::vector<std::pair<int32_t, std::string>> brought;  // chassis and what it sends after
  };
  std::ifstream in(std::string(QVINI_EXAMPLES_DIR) + "/pxiesys-bringup.ini", std::ios::binary);
  std::ostringstream example;
  example << in.rdbuf();
  // In the run of misspelled keys, the pieces "PCI::" and "3;x" join to "PCI::3;x", and the cut at
  // the semicolon leaves PCI::3. In the zero-width space case chassis 2 has both its header and
  // its key wrong and is expected to stay as it was, while the next case, with only the header
  // wrong, is repaired.
  const std::vector<tCase> cases = {
      {"the example",
       example.str(),
       {{3, "sends PCI::38::0::0"}, {4, "sends PCI::52::0::0"}, {5, "sends PCI::60::0::0"}}},
      {"a misspelled header",
       "[Chasis2Slot1]\nAddressInfo=PCI::2::0::0\n",
       {{2, "sends PCI::2::0::0"}}},
      {"a misspelled key, CR LF",
       "[Chassis1Slot1]\r\nAdressInfo=PCI::3\r\n[Other]\r\nk=1\r\n",
       {{1, "sends PCI::3"}}},
      {"a space before the comment",
       "[Chassis1Slot1]\nAddressInfo = PCI::6 \t; spare\n",
       {{1, "sends PCI::6"}}},
      {"a misspelled key in each piece of a run",
       "[Chassis1Slot1]\nAdressInfo Line1 = PCI::\n; pieces\nAdressInfo Line2 = 3;x\n",
       {{1, "sends PCI::3"}}},
      {"tags meant as the address's pieces",
       "[Chassis1Slot1]\nAddressInfo line1 = PCI::\nAddressInfo line2 = 5\n[Chassis2Slot1]\n"
       "AddressInfo Line1 = PCI::\nAddressInfo Line 2 = 6\n",
       {{1, "sends PCI::5"}, {2, "sends PCI::6"}}},
      {"UTF-16 without a mark, every chassis it describes",
       utf16(u"[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\n[Chassis2Slot1]\r\nAddressInfo=PCI::2\r\n",
             false),
       {{1, "sends PCI::1"}, {2, "sends PCI::2"}}},
      {"UTF-16 with a character that is not ASCII: no fix",
       utf16(u"[Chassis1Slot1]\nAddressInfo=PCI::1\n; caf\u00e9\n", true),
       {}},
      {"a zero-width space in the header and the key, a full-width digit",
       "[Chassis1\xE2\x80\x8BSlot1]\nAddressInfo=PCI::1\n[Chassis\xEF\xBC\x92Slot1]\n"
       "Address\xE2\x80\x8BInfo=PCI::2\n",
       {{1, "sends PCI::1"}}},
      {"a full-width digit in the header",
       "[Chassis\xEF\xBC\x92Slot1]\nAddressInfo=PCI::2\n",
       {{2, "sends PCI::2"}}},
      {"two candidate keys: no fix", "[Chassis1Slot1]\nAdressInfo=PCI::3\nAddresInfo=PCI::4\n", {}},
      {"safe fixes only",
       "[Chassis1Slot1]\nAddressInfo=PCI::1\nAddressInfo=PCI::2\n[chassis1slot1]\nk=1\r\n",
       {}},
  };
  // The index in the result is the chassis number, which the expectations below rely on.
  const auto hookDoesAll = [this]() {
    std::vector<std::string> does;
    for (int32_t chassis = 0; chassis <= kLastChassis; ++chassis) does.push_back(hookDoes(chassis));
    return does;
  };
  for (const tCase& c : cases) {
    systemFile.write(c.bytes);
    // Taken before either fix runs, as both later comparisons are made against it.
    const std::vector<std::string> before = hookDoesAll();
    runQVIni({"fix", systemFile.path()});
    EXPECT_EQ(hookDoesAll(), before) << c.name << ": the safe fixes";
    // Works on the file that the safe fixes left, which is not written anew in between.
    runQVIni({"fix", "--bring-up", systemFile.path()});
    // For "[Chasis2Slot1]" all nine entries begin as the error record; entry 2 becomes "sends
    // PCI::2::0::0" and the other eight must stay.
    std::vector<std::string> expected = before;
    for (const auto& brought : c.brought) {
      // Makes sure that the case shows a repair: a chassis that already sent this address would
      // prove nothing.
      EXPECT_NE(before[static_cast<size_t>(brought.first)], brought.second) << c.name;
      expected[static_cast<size_t>(brought.first)] = brought.second;
    }
    EXPECT_EQ(hookDoesAll(), expected) << c.name;
  }
}

// Files of chassis sections written right and wrong, repeated, joined and cut.
TEST_F(tChassisAgreementTest, onRandomSystemDescriptions) {
  // Lines are drawn independently, so sections repeat and items may come before any header.
  // "AddressInfo Line1=PCI" directly followed by "AddressInfo Line2=::7;z" gives PCI::7, whereas
  // "k=v" between them breaks the run and leaves PCI.
  static const std::vector<std::string> pieces = {"[Chassis1Slot1]",
                                                  "[chassis2slot1]",
                                                  "[ Chassis3Slot1 ]",
                                                  "[Chassis03Slot1]",
                                                  "[Chasis4Slot1]",
                                                  "[Chassis5Slot2]",
                                                  "[Chassis0Slot1]",
                                                  "[Other]",
                                                  "AddressInfo=PCI::1;x",
                                                  "addressinfo = a b ;c",
                                                  "AddressInfo=",
                                                  "AddressInfo=\"\"",
                                                  "AddressInfo=;r",
                                                  "AdressInfo=PCI::2",
                                                  "AddressInfo Line1=PCI",
                                                  "AddressInfo Line2=::7;z",
                                                  "AddressInfo=\" q \"",
                                                  "k=v",
                                                  "bad line"};
  // The fixed seed gives the same files on each run with one standard library; another may draw
  // different ones, because the distributions' algorithms are left to the implementation.
  std::mt19937 random(7730);
  for (int round = 0; round < 40; ++round) {
    std::string file;
    const int lines = std::uniform_int_distribution<int>(1, 14)(random);
    for (int i = 0; i < lines; ++i)
      file += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)] + "\n";
    // The text is its own label, so a failure prints the file that caused it.
    expectAgreement(file, file);
  }
}

}  // namespace
}  // namespace nQVTest
