// The bring-up rule judged for many fixes at once gives, fix by fix, what
// the rule gives for each fix alone: fixes that help each other, share a
// chassis or a section, break another chassis, or edit more than a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/fix/fixRules.h"

namespace {

using namespace nQVIni;

// One replacement, written as text so that a case needs no byte offsets.
struct tEditOf {
  const char* find;  // the first place of this text is replaced
  const char* with;
  uint32_t chassis;
  const char* section;  // the section of its line
};

// One file with several fixes; holds[i] is the verdict expected for fixes[i].
struct tRuleCase {
  const char* name;
  std::string bytes;
  std::vector<tEditOf> fixes;
  std::vector<bool> holds;
};

const tLoadSettings kSettings = {iniDefaultFlags, true, false};

// The refused fixes show the rule's two sides. Mending "Chasis1" alone does not bring chassis 1 up
// while its key still reads "AdressInfo". A fix that names chassis 2 or 4 but edits the section of
// chassis 1 changes a chassis it does not name.
const tRuleCase kCases[] = {
    {"eachBringsItsChassisUp",
     "; rack\n[Chasis1Slot1]\nAddressInfo=PCI::1\n[Chasis2Slot1]\nAddressInfo=PCI::2\n"
     "[Chassis3Slot1]\nAdressInfo=PCI::3\n",
     {{"Chasis1", "Chassis1", 1, "Chasis1Slot1"},
      {"Chasis2", "Chassis2", 2, "Chasis2Slot1"},
      {"AdressInfo", "AddressInfo", 3, "Chassis3Slot1"}},
     {true, true, true}},
    {"aHeaderWhoseKeyIsMissedToo",
     "; rack\n[Chasis1Slot1]\nAdressInfo=PCI::1\n[Chasis2Slot1]\nAddressInfo=PCI::2\n",
     {{"Chasis1", "Chassis1", 1, "Chasis1Slot1"}, {"Chasis2", "Chassis2", 2, "Chasis2Slot1"}},
     {false, true}},
    {"twoRepairsOfOneChassis",
     "; rack\n[Chasis3Slot1]\nAddressInfo=PCI::1\n[Chassis3Slt1]\nAddressInfo=PCI::2\n",
     {{"Chasis3", "Chassis3", 3, "Chasis3Slot1"}, {"Slt1", "Slot1", 3, "Chassis3Slt1"}},
     {true, true}},
    {"aFixThatBreaksAnotherChassis",
     "; rack\n[Chassis1Slot1]\nAddressInfo=PCI::1\n[Chasis2Slot1]\nAddressInfo=PCI::2\n",
     {{"AddressInfo", "AddressInf", 2, "Chassis1Slot1"},
      {"Chasis2", "Chassis2", 2, "Chasis2Slot1"}},
     {false, true}},
    {"aFixThatChangesTheChassisOfItsSection",
     "; rack\n[Chassis1Slot1]\nAddressInfo=PCI::1\n[Chasis2Slot1]\nAddressInfo=PCI::2\n"
     "[Chassis4Slot1]\nAddressInfo=PCI::4\n",
     {{"PCI::1", "PCI::9", 4, "Chassis1Slot1"}, {"Chasis2", "Chassis2", 2, "Chasis2Slot1"}},
     {false, true}},
    {"anEditOverALineEnd",
     "; rack\n[Chasis1Slot1]\nAddressInfo=PCI::1\n[Chasis2Slot1]\nAddressInfo=PCI::2\n",
     {{"Chasis1Slot1]\nAddress", "Chassis1Slot1]\nAddress", 1, "Chasis1Slot1"},
      {"Chasis2", "Chassis2", 2, "Chasis2Slot1"}},
     {true, true}},
};

class tBringUpRule : public ::testing::TestWithParam<tRuleCase> {};

// Checks the joint verdicts twice: against the table, and against the rule for a single fix run on
// a file that has just that fix applied. The second check shows that neighbouring fixes do not
// sway a verdict.
TEST_P(tBringUpRule, togetherAsAlone) {
  const tRuleCase& c = GetParam();
  const tLoadedDocument loaded = loadBytes(c.bytes, kSettings, nullptr);
  ASSERT_EQ(loaded.result, 0);
  // Sized once and never grown, because the candidates below keep pointers to its elements.
  std::vector<nFix::tEditSet> edits(c.fixes.size());
  std::vector<nFix::tBringUpCandidate> candidates;
  for (size_t i = 0; i < c.fixes.size(); ++i) {
    const size_t at = c.bytes.find(c.fixes[i].find);
    ASSERT_NE(at, std::string::npos);
    // In the first case "Chasis1" is found at 8, after the 7 bytes of "; rack" with its line end
    // and the bracket, so the edit replaces 7 bytes at 8.
    edits[i].add({at, std::string(c.fixes[i].find).size(), c.fixes[i].with});
    // The section is looked up in the file as it is before the fix, so the cases name it with its
    // misspelling.
    candidates.push_back(
        {&edits[i], c.fixes[i].chassis, iniFindSection(loaded.document.get(), c.fixes[i].section)});
  }
  const std::vector<bool> holds = nFix::bringUpFixesThatHold(c.bytes, kSettings, candidates);
  EXPECT_EQ(holds, c.holds);
  for (size_t i = 0; i < candidates.size(); ++i)
    EXPECT_EQ(holds[i], nFix::onlyNamedChassisChange(c.bytes, nFix::applyEdits(c.bytes, edits[i]),
                                                     kSettings, {candidates[i].chassis}))
        << i;
}

// The empty prefix leaves the case's name as the only suffix of the test's name; gtest takes just
// letters, digits and underscores there, hence the run-together names.
INSTANTIATE_TEST_SUITE_P(, tBringUpRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
