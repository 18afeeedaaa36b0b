// qvini fix on planted files: each safe repair once, the bytes outside its
// edits kept (byte-order mark, CR LF, mixed line ends, Latin-1, comments, a
// last line without a line end), a second run that changes nothing, the
// diff that git apply takes to the same bytes, and check quiet about what
// was fixed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

namespace {

using nQVTest::linesOf;
using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct tFixCase {
  const char* name;
  std::string before;
  std::string after;
  int fixed;
  const char* kind;  // of the first fix
};

const std::string kChassis = "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n";

const tFixCase kCases[] = {
    {"replacedItemKeepsTheMarkLatin1AndTheLastLine",
     "\xEF\xBB\xBF; caf\xE9\r\n[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\nAddressInfo=PCI::5\r\nk=1",
     "\xEF\xBB\xBF; caf\xE9\r\n[Chassis1Slot1]\r\nAddressInfo=PCI::5\r\nk=1", 1, "replaced-item"},
    {"aTagSetThriceTakesTwoPasses", kChassis + "[S]\r\nk=1\r\nk=2\r\nk=3\r\n",
     kChassis + "[S]\r\nk=3\r\n", 2, "replaced-item"},
    {"mergedSectionMovesItsLinesAndComments",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n[Other]\nx=1\n; about [Other]\n[chassis1slot1]\n"
     "; moved along\nk=2\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n; moved along\nk=2\n[Other]\nx=1\n; about [Other]\n", 1,
     "merged-section"},
    {"mergedSectionAtTheEndWithoutALineEnd",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n[B]\ny=2\n[CHASSIS1SLOT1]\nz=3",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nz=3\n[B]\ny=2\n", 1, "merged-section"},
    {"aRepeatRightAfterItsSectionLosesItsHeader", kChassis + "; same\r\n[Chassis1Slot1]\r\nk=1\r\n",
     kChassis + "; same\r\nk=1\r\n", 1, "merged-section"},
    {"aNulThatEndsALineBecomesTheLineEnd", kChassis + std::string("[S]\r\nk=1\0j=2\r\n", 14),
     kChassis + "[S]\r\nk=1\r\nj=2\r\n", 1, "nul-byte"},
    {"aNulBeforeALineEndGoes", kChassis + std::string("[S]\r\nk=1\0\r\nj=2\r\n", 16),
     kChassis + "[S]\r\nk=1\r\nj=2\r\n", 1, "nul-byte"},
    {"mixedLineEndsTakeTheMainOne", "[Chassis1Slot1]\nAddressInfo=PCI::4\r\nk=1\n; end\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nk=1\n; end\n", 1, "line-ends"},
    {"loneCrsBecomeCrLf", "[Chassis1Slot1]\rAddressInfo=PCI::4\r\r\n",
     "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n\r\n", 1, "line-ends"},
    {"nothingToFix", kChassis + "; only this\r\n", kChassis + "; only this\r\n", 0, ""},
};

class tQviniFixTest : public ::testing::TestWithParam<tFixCase> {
 protected:
  tTempFolder folder;
};

TEST_P(tQviniFixTest, repairsTheFileAndNothingElse) {
  const tFixCase& c = GetParam();
  const std::string path = folder.write("system.ini", c.before);
  const tRun run = runQVIni({"fix", "-q", path});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(bytesOf(path), c.after);
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(std::to_string(c.fixed) + " fixed, ", 0), 0u) << run.out;
  if (c.fixed > 0) {
    EXPECT_NE(lines[0].find(std::string(": fixed: ") + c.kind + ": "), std::string::npos)
        << lines[0];
  }
  EXPECT_EQ(run.status, lines.back().find(", 0 left") != std::string::npos ? 0 : 4);

  // Fixed once is fixed: the second run changes nothing, and check no
  // longer reports the kind.
  const tRun again = runQVIni({"fix", "-q", path});
  EXPECT_EQ(bytesOf(path), c.after);
  EXPECT_EQ(linesOf(again.out).back().rfind("0 fixed, ", 0), 0u) << again.out;
  if (c.fixed > 0) {
    EXPECT_EQ(runQVIni({"check", path}).out.find(c.kind), std::string::npos);
  }
}

#if !defined(_WIN32)
// The diff writes nothing, and git apply takes the file to fix's bytes.
TEST_P(tQviniFixTest, theDiffGivesTheSameBytes) {
  const tFixCase& c = GetParam();
  const std::string path = folder.write("system.ini", c.before);
  // Run from the folder so that the diff names the file as git sees it.
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(folder.path());
  const tRun inFolder = runQVIni({"fix", "--diff", "system.ini"});
  std::filesystem::current_path(cwd);
  EXPECT_EQ(bytesOf(path), c.before) << "--diff writes nothing";
  folder.write("fix.diff", inFolder.out);
  if (c.fixed == 0) {
    EXPECT_EQ(inFolder.out, "");
    return;
  }
  const std::string apply =
      "cd '" + folder.path().string() + "' && git apply --whitespace=nowarn fix.diff";
  ASSERT_EQ(std::system(apply.c_str()), 0) << inFolder.out;
  EXPECT_EQ(bytesOf(path), c.after);
}
#endif

INSTANTIATE_TEST_SUITE_P(, tQviniFixTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<tFixCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
