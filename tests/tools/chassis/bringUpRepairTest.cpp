// qvini fix --bring-up on planted files held against the initialization
// hook itself: each repair makes the chassis send the address its author
// meant, not only some address, and a second run changes nothing; where
// two repairs would each bring one chassis up, the file stays as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "systemFile/systemFileRule.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"
#include "tests/tools/tInitializationTest.h"

namespace nQVTest {
namespace {

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct tRepair {
  const char* name;
  std::string before;
  int32_t chassis;
  std::string outcome;  // what the hook does with the fixed file
};
void PrintTo(const tRepair& repair, std::ostream* out) { *out << repair.name; }

const std::string kRecords = "records " + std::to_string(nQVSystemFile::kErrAddressMissing);

const tRepair kRepairs[] = {
    {"quotedTagAndValue", "[Chassis1Slot1]\n'AddressInfo' = 'PCI::4::0::0'\n", 1,
     "sends PCI::4::0::0"},
    // The loader strips double quotes from the value: the tag alone is wrong.
    {"doubleQuotedTagAndValue", "[Chassis1Slot1]\r\n\"AddressInfo\" = \"PCI::4::0::0\"\r\n", 1,
     "sends PCI::4::0::0"},
    {"singleQuotedValueBeforeAComment", "[Chassis2Slot1]\nAddressInfo = 'PCI::22::0::0';spare\n", 2,
     "sends PCI::22::0::0"},
    {"typographicQuotes", "[Chassis1Slot1]\nAddressInfo = \xE2\x80\x9CPCI::4::0::0\xE2\x80\x9D\n",
     1, "sends PCI::4::0::0"},
    {"typographicSingleQuotes",
     "[Chassis1Slot1]\nAddressInfo = \xE2\x80\x98PCI::4::0::0\xE2\x80\x99\n", 1,
     "sends PCI::4::0::0"},
    {"misspeltSection", "[Chasis3Slot1]\nAddressInfo = PCI::38::0::0\n", 3, "sends PCI::38::0::0"},
    // Which of the two was meant is the author's to say.
    {"twoMisspeltSections",
     "[Chasis3Slot1]\nAddressInfo = PCI::38::0::0\n[Chassis3Slt1]\nAddressInfo = PCI::39::0::0\n",
     3, kRecords},
    // Spaces inside the quotes: no address plainly meant.
    {"quotesAroundSpaces", "[Chassis1Slot1]\n'AddressInfo' = ' PCI::4 '\n", 1, kRecords},
};

class tBringUpRepairTest : public tInitializationTest,
                           public ::testing::WithParamInterface<tRepair> {
 protected:
  tTempFolder folder;
};

TEST_P(tBringUpRepairTest, sendsTheAddressMeant) {
  const tRepair& repair = GetParam();
  const std::string path = folder.write("system.ini", repair.before);
  runQVIni({"fix", "--bring-up", "-q", path});
  const std::string fixed = bytesOf(path);
  systemFile.write(fixed);
  EXPECT_EQ(hookDoes(repair.chassis), repair.outcome) << fixed;
  if (repair.outcome == kRecords) EXPECT_EQ(fixed, repair.before);
  runQVIni({"fix", "--bring-up", "-q", path});
  EXPECT_EQ(bytesOf(path), fixed);
}

INSTANTIATE_TEST_SUITE_P(repairs, tBringUpRepairTest, ::testing::ValuesIn(kRepairs),
                         [](const ::testing::TestParamInfo<tRepair>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nQVTest
