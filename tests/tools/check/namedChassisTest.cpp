// The chassis a finding names, as each that goes from a finding to a
// chassis tells it: check's message names it, qvini chassis lists it, and
// the server's go to definition from the finding's line leads to the
// section that its initialization reads, or nowhere when it reads none.
// A header that no chassis looks up names none for any of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ini/ini.h"
#include "tests/support/tSystemFile.h"
#include "tests/tools/check/plantedFiles.h"
#include "tests/tools/qviniTestSupport.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/lsp/lspChassis.h"
#include "tools/qvini/lsp/lspVersionState.h"
#include "tools/qvini/analysis/documentLoad.h"

namespace nQVTest {
namespace {

using nQVIni::tChassisLookup;
using nQVIni::tCheckAccount;
using nQVIni::tFinding;
using nQVIni::tLoadSettings;
using nQVIni::nLsp::chassisDefinition;
using nQVIni::nLsp::chassisHover;

// qvini's defaults.
const tLoadSettings kSettings = {iniDefaultFlags, true, false};

// Check's account of the bytes, as the server takes it.
struct tChecked {
  explicit tChecked(const std::string& bytes)
      : account(kSettings.flags, 0),
        loaded(nQVIni::loadBytes(bytes, kSettings, account.observer())) {
    if (loaded.result == 0) account.finish(*loaded.document);
  }
  tCheckAccount account;
  nQVIni::tLoadedDocument loaded;
};

// Where the server's definition from the line that begins at `lineStart`
// leads, or -1 for nowhere.
int64_t definitionFrom(const std::string& bytes, int64_t lineStart) {
  nQVIni::nLsp::tVersionState state(bytes);
  state.analyse(nQVIni::nLsp::tDocumentSettings{kSettings});
  size_t header = 0;
  return chassisDefinition(state, kSettings, static_cast<size_t>(lineStart), header)
             ? static_cast<int64_t>(header)
             : -1;
}

// What the server's hover on the line that begins at `lineStart` says.
std::string hoverOn(const std::string& bytes, int64_t lineStart) {
  nQVIni::nLsp::tVersionState state(bytes);
  state.analyse(nQVIni::nLsp::tDocumentSettings{kSettings});
  return chassisHover(state, kSettings, static_cast<size_t>(lineStart));
}

class tNamedChassisTest : public ::testing::TestWithParam<tPlanted> {
 protected:
  // The chassis that qvini chassis lists for the file.
  std::set<uint32_t> listed(const std::string& bytes) {
    systemFile.write(bytes);
    const tRun run = runQVIni({"chassis", "--json", systemFile.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<uint32_t> chassis;
    for (const std::string& line : linesOf(run.out))
      chassis.insert(nlohmann::json::parse(line)["chassis"].get<uint32_t>());
    return chassis;
  }

  tSystemFile systemFile;
};

TEST_P(tNamedChassisTest, checkItsListingAndTheServerNameOneChassis) {
  const std::string& bytes = GetParam().text;
  const tChecked checked(bytes);
  ASSERT_EQ(checked.loaded.result, 0);
  const tCheckAccount& account = checked.account;
  const tChassisLookup lookup(*checked.loaded.document);
  const std::set<uint32_t> inListing = listed(bytes);
  const nQVIni::nFix::tLineTable lines(bytes);
  for (const tFinding& finding : account.findings()) {
    uint32_t chassis = 0;
    if (!account.namedChassis(finding, chassis)) continue;
    const std::string where = std::string(nQVIni::findingKind(finding.kind).name) + " at line " +
                              std::to_string(finding.line) + ", chassis " + std::to_string(chassis);
    EXPECT_NE(account.message(finding, lines).find("chassis " + std::to_string(chassis)),
              std::string::npos)
        << where;
    EXPECT_EQ(inListing.count(chassis), 1U) << where;
    const tIniSection* section = lookup.sectionOf(chassis);
    EXPECT_EQ(definitionFrom(bytes, account.offsetOfLine(finding.line)),
              section ? account.offsetOfLine(section->line) : -1)
        << where;
  }
}

INSTANTIATE_TEST_SUITE_P(planted, tNamedChassisTest, ::testing::ValuesIn(plantedFiles()),
                         [](const ::testing::TestParamInfo<tPlanted>& info) {
                           return std::string(info.param.name);
                         });

// A header after chassis 1's own slot-1 section, with the address that
// chassis 1 does not send; from that header the server leads to the
// section of the chassis it names, or nowhere.
struct tSecondHeader {
  const char* header;
  bool namesChassis1;
};

TEST(tNamedChassisHeaderTest, aHeaderNamesTheChassisWhoseLookupFindsItsName) {
  const std::string first = "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n";
  for (const tSecondHeader& c :
       {tSecondHeader{"[Chassis01Slot1]", false}, tSecondHeader{"[Chassis1Slot01]", false},
        tSecondHeader{"[Chassis 1Slot1]", false}, tSecondHeader{"[Chassis1]", true},
        tSecondHeader{"[chassis1slot2]", true}}) {
    const std::string bytes = first + c.header + "\nAddressInfo = PCI::5::0::0\n";
    const tChecked checked(bytes);
    ASSERT_EQ(checked.loaded.result, 0) << c.header;
    const int64_t headerLine = checked.account.offsetOfLine(3);
    for (const tFinding& finding : checked.account.findings()) {
      uint32_t chassis = 0;
      EXPECT_FALSE(finding.line == 3 && checked.account.namedChassis(finding, chassis))
          << c.header << ": " << nQVIni::findingKind(finding.kind).name;
    }
    EXPECT_EQ(definitionFrom(bytes, headerLine), c.namesChassis1 ? 0 : -1) << c.header;
    // Only a slot-1 header of chassis 1 read otherwise would have a word.
    EXPECT_EQ(hoverOn(bytes, headerLine), "") << c.header;
  }
}

}  // namespace
}  // namespace nQVTest
