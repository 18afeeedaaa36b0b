// qvini check on inputs whose findings would cost far more than the file if
// each kept or wrote its texts whole: a long header before many bad lines,
// many joined repeats, many chassis. Each is small here; the benchmark
// (bench/qviniCheckBench.cpp) measures the large ones against get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

namespace {

using nlohmann::json;
using nQVTest::linesOf;
using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

// A finding's line of output stays this short whatever the names hold.
constexpr size_t kLongestLine = 1000;

class tHostileInputTest : public ::testing::Test {
 protected:
  // Each call writes the same system.ini in the test's folder, and the path returned is what check
  // is run on.
  std::string file(const std::string& bytes) { return folder.write("system.ini", bytes); }
  tTempFolder folder;
};

// The size is in bytes, and 0 for a text without lines.
size_t longestLine(const std::string& text) {
  size_t longest = 0;
  for (const std::string& line : linesOf(text)) longest = std::max(longest, line.size());
  return longest;
}

// The header is 1 MiB long and each of the 400 bad lines belongs to its section, so naming it
// whole each time would write about 400 MiB. All three forms of output have to stay small.
TEST_F(tHostileInputTest, aLongHeaderIsCutInEveryFindingThatNamesIt) {
  const std::string name(1 << 20, 'S');
  std::string text = "[" + name + "]\n";
  for (int i = 0; i < 400; ++i) text += "bad line " + std::to_string(i) + "\n";
  const std::string path = file(text);

  const tRun plain = runQVIni({"check", path});
  EXPECT_EQ(plain.status, 4);
  EXPECT_EQ(linesOf(plain.out).size(), 402u);  // no-chassis, 400 bad lines, the summary
  EXPECT_LT(longestLine(plain.out), kLongestLine);
  EXPECT_EQ(linesOf(plain.out).back(), "401 warnings, 0 notes");

  const tRun asJson = runQVIni({"check", "--json", path});
  EXPECT_LT(longestLine(asJson.out), kLongestLine);
  const std::vector<std::string> lines = linesOf(asJson.out);
  ASSERT_EQ(lines.size(), 402u);
  const json bad = json::parse(lines[400]);
  EXPECT_EQ(bad["kind"], "bad-line");
  EXPECT_EQ(bad["line"], 401);
  EXPECT_EQ(bad["section"], name.substr(0, 200));
  // The name is cut to 200 bytes, but its full length of 1048576 is kept beside it, so a reader
  // can tell that it was cut.
  EXPECT_EQ(bad["sectionLength"], name.size());
  // The key has to be present with a null value, since reading a missing key of a const json is
  // not allowed.
  EXPECT_EQ(bad["tag"], nullptr);

  const tRun sarif = runQVIni({"check", "--sarif", path});
  EXPECT_EQ(sarif.status, 4);
  // The bound of 400000 bytes is less than half the size of the file.
  EXPECT_LT(sarif.out.size(), 400u * kLongestLine);
  // SARIF has no summary entry, hence one less than the lines above.
  EXPECT_EQ(json::parse(sarif.out)["runs"][0]["results"].size(), 401u);
}

TEST_F(tHostileInputTest, everyJoinedRepeatIsReported) {
  constexpr int kRepeats = 10000;
  std::string text = "[S]\n";
  for (int i = 0; i < kRepeats; ++i) {
    const std::string tag = "K" + std::to_string(i);
    text += tag + " Line1=a\n" + tag + "=b\n";
  }
  const std::string path = file(text);
  const tRun quiet = runQVIni({"check", "-q", path});
  EXPECT_EQ(quiet.status, 4);
  const std::vector<std::string> lines = linesOf(quiet.out);
  // The 10000 notes are counted in the summary but get no line under -q.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kRepeats) + 2);  // with no-chassis and the summary
  EXPECT_EQ(lines.back(),
            "10001 warnings, 10000 notes; qvini fix would fix 10000, with --bring-up 10000");
  EXPECT_NE(lines[kRepeats].find(":20001:1: warning: joined-repeat: \"K9999\""), std::string::npos)
      << lines[kRepeats];

  const tRun sarif = runQVIni({"check", "--sarif", path});
  const json log = json::parse(sarif.out);
  const json& results = log["runs"][0]["results"];
  // Without -q the notes are listed too: 10000 repeats, 10000 notes and no-chassis make 20001.
  ASSERT_EQ(results.size(), 2u * kRepeats + 1);
  EXPECT_EQ(results.back()["ruleId"], "joined-repeat");
  EXPECT_EQ(results.back()["locations"][0]["physicalLocation"]["region"]["startLine"],
            2 * kRepeats + 1);
}

TEST_F(tHostileInputTest, everyChassisIsNamedWithWhatItSends) {
  constexpr int kChassis = 20000;
  std::string text;
  for (int i = 1; i <= kChassis; ++i)
    text += "[Chassis" + std::to_string(i) + "Slot1]\nAddressInfo=PCI::" + std::to_string(i) +
            "::0::0\n";
  const std::string path = file(text);
  const tRun quiet = runQVIni({"check", "-q", path});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "0 warnings, 20000 notes\n");

  const tRun asJson = runQVIni({"check", "--json", path});
  const std::vector<std::string> lines = linesOf(asJson.out);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kChassis) + 1);
  const json last = json::parse(lines[kChassis - 1]);
  EXPECT_EQ(last["line"], 2 * kChassis);
  EXPECT_EQ(last["message"], "initializing chassis 20000 sends \"PCI::20000::0::0\" in request 0");
}

}  // namespace
