// qvini fix on planted files: each safe repair once, the bytes outside its
// edits kept (byte-order mark, CR LF, mixed line ends, Latin-1, comments, a
// last line without a line end), a second run that changes nothing, the
// diff that git apply takes to the same bytes, and check quiet about what
// was fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using nQVTest::linesOf;
using nQVTest::namesIn;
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

// `text` in UTF-16 LE, as a shell's ">>" appends it.
std::string utf16Le(const std::string& text) {
  std::string bytes;
  for (const char c : text) bytes += std::string(1, c) + '\0';
  return bytes;
}

const tFixCase kCases[] = {
    {"mergedSectionKeepsTheMarkLatin1AndTheLastLine",
     "\xEF\xBB\xBF; caf\xE9\r\n[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n[chassis1slot1]\r\nk=1",
     "\xEF\xBB\xBF; caf\xE9\r\n[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\nk=1", 1, "merged-section"},
    // Each repeat right after the one before loses its header, and none
    // moves before another: the lookups read the last value still.
    {"threeRepeatsInARowKeepTheirOrder",
     kChassis + "[S]\r\nk=X\r\n[S]\r\nk=Y\r\n[S]\r\nk=Z\r\n[T]\r\n[S]\r\nj=1\r\n",
     kChassis + "[S]\r\nk=X\r\nk=Y\r\nk=Z\r\nj=1\r\n[T]\r\n", 1, "merged-section"},
    {"mergedSectionMovesItsLinesAndComments",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n[Other]\nx=1\n; about [Other]\n[chassis1slot1]\n"
     "; moved along\nk=2\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n; moved along\nk=2\n[Other]\nx=1\n; about [Other]\n", 1,
     "merged-section"},
    {"repeatsOfTwoSectionsInTurnAllMove",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n[A]\na=1\n[B]\nb=1\n[A]\na2=2\n[B]\nb2=2\n[A]\na3=3\n"
     "[B]\nb3=3\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\n[A]\na=1\na2=2\na3=3\n[B]\nb=1\nb2=2\nb3=3\n", 2,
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
    // NULs in a row: gone beside a line end and at the end, else one line
    // end; at the start one line end, as a mark after it would become the
    // file's own.
    {"aZeroFilledTailGoes", kChassis + "k=1\r\n" + std::string(40, '\0'), kChassis + "k=1\r\n", 1,
     "nul-run"},
    {"aNulRunInALineBecomesOneLineEnd", kChassis + "[S]\r\nk=1" + std::string(3, '\0') + "j=2\r\n",
     kChassis + "[S]\r\nk=1\r\nj=2\r\n", 1, "nul-run"},
    {"aNulRunAtTheStartBecomesALineEnd", std::string(2, '\0') + kChassis, "\r\n" + kChassis, 1,
     "nul-run"},
    // No fix ends the lines at its NULs, one character a line.
    {"utf16TextAppendedStays", kChassis + utf16Le("[Chassis2Slot1]\r\nAddressInfo=PCI::5\r\n"),
     kChassis + utf16Le("[Chassis2Slot1]\r\nAddressInfo=PCI::5\r\n"), 0, ""},
    {"mixedLineEndsTakeTheMainOne", "[Chassis1Slot1]\nAddressInfo=PCI::4\r\nk=1\n; end\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nk=1\n; end\n", 1, "line-ends"},
    {"loneCrsBecomeCrLf", "[Chassis1Slot1]\rAddressInfo=PCI::4\r\rk=1\r\n",
     "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n\r\nk=1\r\n", 1, "line-ends"},
    // A script that wrote "\r\n" in text mode: one line end each, not a
    // file double-spaced.
    {"crCrLfIsOneLineEnd", "; top\r\r\n[Chassis1Slot1]\r\r\nAddressInfo=PCI::4\r\r\n\r\r\nk=1",
     "; top\r\n[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n\r\nk=1", 1, "line-ends"},
    {"lfCrIsOneLineEnd", "[Chassis1Slot1]\n\rAddressInfo=PCI::4\n\r",
     "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n", 1, "line-ends"},
    {"aJoinedRunReadFirstBecomesOneLineAndItsCommentStays",
     kChassis + "[S]\r\nk Line1 = ab\r\n; between\r\nk Line2 = cd\r\nk = x\r\n",
     kChassis + "[S]\r\nk = abcd\r\n; between\r\n", 1, "joined-repeat"},
    {"aJoinedRunTheLookupsNeverReadGoes",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nk=x\nk Line1=ab\nk Line2=cd\n; kept\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nk=x\n; kept\n", 1, "joined-repeat"},
    // Without its earlier line the item would stand between the pieces.
    {"anItemSetAgainAcrossARunStays",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nu=1\nk Line1=a\nu=2\nk Line2=b\n",
     "[Chassis1Slot1]\nAddressInfo=PCI::4\nu=1\nk Line1=a\nu=2\nk Line2=b\n", 0, ""},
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

// A result's SARIF fix, applied to the file, gives the bytes qvini fix
// writes for it: replacements in byte offsets, back to front.
TEST_P(tQviniFixTest, theSarifFixGivesTheSameBytes) {
  const tFixCase& c = GetParam();
  if (c.fixed != 1) return;
  const std::string path = folder.write("system.ini", c.before);
  const nlohmann::json log = nlohmann::json::parse(runQVIni({"check", "--sarif", path}).out);
  std::vector<nlohmann::json> fixes;
  for (const nlohmann::json& result : log["runs"][0]["results"]) {
    EXPECT_TRUE(result.contains("partialFingerprints")) << result;
    if (result.contains("fixes")) fixes.push_back(result["fixes"][0]);
  }
  ASSERT_EQ(fixes.size(), 1u) << log.dump();
  std::string bytes = c.before;
  const nlohmann::json& replacements = fixes[0]["artifactChanges"][0]["replacements"];
  for (auto it = replacements.rbegin(); it != replacements.rend(); ++it) {
    const nlohmann::json& region = (*it)["deletedRegion"];
    std::string inserted;
    if (it->contains("insertedContent")) {
      const nlohmann::json& content = (*it)["insertedContent"];
      ASSERT_TRUE(content.contains("text")) << "the planted fixes insert ASCII";
      inserted = content["text"];
    }
    bytes.replace(region["byteOffset"].get<size_t>(), region["byteLength"].get<size_t>(), inserted);
  }
  EXPECT_EQ(bytes, c.after);
}

// The SARIF log's fixes may all be applied together: no two results' edits
// meet (one inserting where another begins, ends or replaces counts), and a
// result whose fix would meet an earlier one's offers none and says so.
TEST(QviniFixSarif, fixesOfDifferentResultsNeverOverlap) {
  struct tCase {
    const char* name;
    std::string bytes;
    size_t leftOut;
    size_t offered;
  };
  const std::vector<tCase> cases = {
      // The safe fix drops the second line, which sets the value kept again.
      {"a replaced item whose line has the odd line end",
       "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\nAddressInfo=PCI::5\nBus=2\r\nAddressInfo=PCI::"
       "5\r\n",
       1, 1},
      // Two replacements that only abut both go.
      {"a NUL and the line end after it", kChassis + std::string("[S]\r\nk=1\0\nj=2\r\n", 15), 0,
       2},
      {"fixes apart", kChassis + "[S]\r\nk=1\r\nk=2\r\nk=2\r\n[T]\nt=1\r\n", 0, 2},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    tTempFolder folder;
    const std::string path = folder.write("system.ini", c.bytes);
    const nlohmann::json log = nlohmann::json::parse(runQVIni({"check", "--sarif", path}).out);
    struct tSpan {
      size_t start;
      size_t length;
    };
    std::vector<std::vector<tSpan>> offered;
    size_t leftOut = 0;
    for (const nlohmann::json& result : log["runs"][0]["results"]) {
      const std::string text = result["message"]["text"];
      if (text.find("its fix meets the fix of an earlier result and is left out") !=
          std::string::npos) {
        ++leftOut;
        EXPECT_FALSE(result.contains("fixes")) << result;
      }
      if (!result.contains("fixes")) continue;
      std::vector<tSpan> spans;
      for (const nlohmann::json& one : result["fixes"][0]["artifactChanges"][0]["replacements"])
        spans.push_back({one["deletedRegion"]["byteOffset"].get<size_t>(),
                         one["deletedRegion"]["byteLength"].get<size_t>()});
      offered.push_back(spans);
    }
    EXPECT_EQ(leftOut, c.leftOut) << log.dump();
    EXPECT_EQ(offered.size(), c.offered) << log.dump();
    for (size_t first = 0; first < offered.size(); ++first)
      for (size_t second = first + 1; second < offered.size(); ++second)
        for (const tSpan& a : offered[first])
          for (const tSpan& b : offered[second]) {
            const bool shares = a.start < b.start + b.length && b.start < a.start + a.length;
            const bool touches = (a.length == 0 || b.length == 0) &&
                                 a.start <= b.start + b.length && b.start <= a.start + a.length;
            EXPECT_FALSE(shares || touches)
                << "results " << first << " and " << second << " at " << a.start << "+" << a.length
                << " and " << b.start << "+" << b.length;
          }
  }
}

// --backup keeps the file as it was beside it, under .orig or the suffix
// after '='; a word after a bare --backup is a FILE, and a suffix that would
// put the copy over the file or in another folder is a usage error.
TEST(QviniFixWrite, theBackupTakesItsSuffixOnlyAfterAnEqualsSign) {
  const std::string before =
      "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\n[Chassis1Slot1]\r\nBus=2\r\n";
  const std::string after = "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\nBus=2\r\n";
  struct tCase {
    std::vector<std::string> words;  // before the file
    int status;
    const char* backup;  // the backup's name, or null for none (and the file untouched)
  };
  const tCase cases[] = {
      {{"--backup"}, 0, "system.ini.orig"},
      {{"--backup=.was"}, 0, "system.ini.was"},
      {{"--backup={}"}, 0, "system.ini{}"},
      {{"--backup=.was", "--backup"}, 0, "system.ini.orig"},
      {{"--backup", "--flags", "2", "--backup=~"}, 0, "system.ini~"},
      // ".was" is a file of its own, which does not exist.
      {{"--backup", ".was"}, 1, "system.ini.orig"},
      {{"--backup="}, 2, nullptr},
      {{"--backup=/tmp/x"}, 2, nullptr},
      {{"--backup=.d/x"}, 2, nullptr},
      {{"--backup=..\\x"}, 2, nullptr},
  };
  for (const tCase& c : cases) {
    tTempFolder folder;
    const std::string path = folder.write("system.ini", before);
    std::vector<std::string> arguments = {"fix", "-q"};
    arguments.insert(arguments.end(), c.words.begin(), c.words.end());
    arguments.push_back(path);
    const tRun run = runQVIni(arguments);
    const std::string shown = c.words.back();
    EXPECT_EQ(run.status, c.status) << shown << ": " << run.err;
    std::vector<std::string> names = {"system.ini"};
    if (c.backup != nullptr) {
      names.push_back(c.backup);
      EXPECT_EQ(bytesOf(folder.path().string() + "/" + c.backup), before) << shown;
    } else {
      EXPECT_EQ(run.err.rfind("qvini: --backup=SUFFIX takes a suffix", 0), 0u) << run.err;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(namesIn(folder.path()), names) << shown;
    EXPECT_EQ(bytesOf(path), c.backup != nullptr ? after : before) << shown;
  }
}

#if !defined(_WIN32)
// A folder that cannot be written is an error that leaves the file whole
// and no file of the work.
TEST(QviniFixWrite, aFolderThatCannotBeWritten) {
  tTempFolder folder;
  const std::string before = "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\nAddressInfo=PCI::2\r\n";
  const std::string path = folder.write("system.ini", before);
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const tRun refused = runQVIni({"fix", path});
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  if (::geteuid() == 0) return;  // root writes anyway
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find(": error: "), std::string::npos) << refused.out;
  // Nothing was written: the file's finding is left.
  EXPECT_NE(refused.out.find("0 fixed, 1 left"), std::string::npos) << refused.out;
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}
#endif

// A chassis's header made a comment comes back before any other bring-up
// repair is judged, the last such header first: each chassis gets the
// address under its own header, and a near miss above does not take it.
TEST(QviniFixBringUp, aHeaderMadeACommentComesBackFirst) {
  struct tCase {
    const char* name;
    std::string before;
    std::string after;
  };
  const tCase cases[] = {
      {"under a near miss", "[Chasis1Slot1]\n; [Chassis2Slot1]\nAddressInfo = PCI::5::0::0\n",
       "[Chasis1Slot1]\n[Chassis2Slot1]\nAddressInfo = PCI::5::0::0\n"},
      {"beside a near miss of another chassis",
       "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n#[Chassis2Slot1]\r\nAddressInfo=PCI::22\r\n"
       "[Chasis3Slot1]\r\nAddressInfo=PCI::38\r\n",
       "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n[Chassis2Slot1]\r\nAddressInfo=PCI::22\r\n"
       "[Chassis3Slot1]\r\nAddressInfo=PCI::38\r\n"},
      {"two in a row",
       "[Chassis1Slot1]\nAddressInfo=PCI::4\n;[Chassis2Slot1]\nAddressInfo=PCI::22\n"
       "// [Chassis3Slot1]\nAddressInfo=PCI::38\n",
       "[Chassis1Slot1]\nAddressInfo=PCI::4\n[Chassis2Slot1]\nAddressInfo=PCI::22\n"
       "[Chassis3Slot1]\nAddressInfo=PCI::38\n"},
      // Its chassis reads a section of its own, or nothing under it is an address.
      {"a chassis with its section",
       "[Chassis1Slot1]\nAddressInfo=PCI::4\n;[Chassis2Slot1]\nAddressInfo=PCI::22\n"
       "[Chassis2Slot1]\nAddressInfo=PCI::23\n",
       ""},
      {"no address under it", "[Chassis1Slot1]\nAddressInfo=PCI::4\n;[Chassis2Slot1]\nModel=1\n",
       ""},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    tTempFolder folder;
    const std::string path = folder.write("system.ini", c.before);
    const tRun run = runQVIni({"fix", "--bring-up", "-q", path});
    EXPECT_NE(run.status, 1) << run.out << run.err;
    const std::string& after = c.after.empty() ? c.before : c.after;
    EXPECT_EQ(bytesOf(path), after) << run.out;
    const tRun again = runQVIni({"fix", "--bring-up", "-q", path});
    EXPECT_EQ(linesOf(again.out).back().rfind("0 fixed, ", 0), 0u) << again.out;
    if (c.after.empty()) continue;
    EXPECT_NE(run.out.find(": fixed: commented-header: deleted the '"), std::string::npos)
        << run.out;
    EXPECT_EQ(runQVIni({"check", path}).out.find("commented-header"), std::string::npos);
  }
}

// A UTF-16 file with a letter that is not ASCII stays as it is, and fix
// says which character keeps it so.
TEST(QviniFixUtf16, aLetterThatIsNotAsciiIsWhyNot) {
  tTempFolder folder;
  const std::string before(
      "[\0C\0h\0a\0s\0s\0i\0s\0"
      "1\0S\0l\0o\0t\0"
      "1\0]\0\n\0k\0=\0\xE9\0\n\0",
      40);
  const std::string path = folder.write("system.ini", before);
  const tRun run = runQVIni({"fix", "--bring-up", "-q", path});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_NE(run.out.find(":1:1: not fixed: utf16-no-bom: the character U+00E9 at line 2, column 3"),
            std::string::npos)
      << run.out;
}

// Where two repairs each bring one chassis up, bring-up applies neither and
// lists both; where only one of them does, it is applied.
TEST(QviniFixBringUp, twoRepairsOfOneChassisStayTheAuthorsChoice) {
  struct tCase {
    const char* name;
    std::string before;
    std::string after;  // empty: as before
    std::string said;
  };
  const tCase cases[] = {
      {"twoSectionsMisspelt",
       "[Chasis3Slot1]\nAddressInfo = PCI::3::0::0\n[Chassis3Slt1]\nAddressInfo = PCI::33::0::0\n",
       "",
       ":1:2: not fixed: near-miss-section: 2 repairs each bring chassis 3 up, and fix chooses "
       "none, as which one is meant is the author's choice: line 1: renamed the section "
       "\"Chasis3Slot1\" to \"Chassis3Slot1\", the one chassis 3 looks up; line 3: renamed the "
       "section \"Chassis3Slt1\" to \"Chassis3Slot1\""},
      {"threeSectionsMisspelt",
       "[Chasis3Slot1]\nAddressInfo = PCI::3\n[Chassis3Slt1]\nAddressInfo = PCI::33\n"
       "[chassis3slot]\nAddressInfo = PCI::333\n",
       "", ": 3 repairs each bring chassis 3 up"},
      // The other near miss has no address: renaming it brings nothing up.
      {"oneOfThemHolds", "[Chasis3Slot1]\nBus = 3\n[Chassis3Slt1]\nAddressInfo = PCI::33::0::0\n",
       "[Chasis3Slot1]\nBus = 3\n[Chassis3Slot1]\nAddressInfo = PCI::33::0::0\n",
       ": fixed: near-miss-section: renamed the section \"Chassis3Slt1\""},
  };
  tTempFolder folder;
  for (const tCase& c : cases) {
    const std::string path = folder.write("system.ini", c.before);
    const std::string after = c.after.empty() ? c.before : c.after;
    for (int run = 1; run <= 2; ++run) {
      const tRun fix = runQVIni({"fix", "--bring-up", path});
      EXPECT_EQ(bytesOf(path), after) << c.name << ", run " << run;
      if (run == 1) EXPECT_NE(fix.out.find(c.said), std::string::npos) << c.name << "\n" << fix.out;
    }
    const tRun check = runQVIni({"check", path});
    // check counts no fix that bring-up would not apply.
    if (c.after.empty())
      EXPECT_EQ(check.out.find("with --bring-up"), std::string::npos) << c.name << check.out;
  }
}

// Each setting of an item drops the one before it, so that all of them go
// in one pass however many there are.
TEST(QviniFixPasses, manySettingsOfOneItemSettle) {
  tTempFolder folder;
  constexpr int kSettings = 20000;
  // The first value, then the last one again and again: the safe tier
  // drops every repeat of the value kept but the last, and keeps the first.
  std::string before = "[Chassis1Slot1]\nAddressInfo=PCI::0\n";
  for (int i = 1; i < kSettings; ++i) before += "AddressInfo=PCI::1\n";
  const std::string path = folder.write("system.ini", before);
  const tRun safe = runQVIni({"fix", "-q", path});
  EXPECT_EQ(safe.status, 4) << safe.out.substr(0, 400);
  EXPECT_EQ(bytesOf(path), "[Chassis1Slot1]\nAddressInfo=PCI::0\nAddressInfo=PCI::1\n");
  EXPECT_NE(safe.out.find("and " + std::to_string(kSettings - 2 - 8) + " more, which sets again"),
            std::string::npos)
      << safe.out.substr(0, 400);
  // Every value set, each differing: one unsafe fix, in one pass.
  before = "[Chassis1Slot1]\n";
  for (int i = 0; i < kSettings; ++i) before += "AddressInfo=PCI::" + std::to_string(i) + "\n";
  folder.write("system.ini", before);
  const tRun unsafe = runQVIni({"fix", "-q", "--unsafe", path});
  EXPECT_EQ(unsafe.status, 0) << unsafe.out.substr(0, 400);
  EXPECT_EQ(bytesOf(path),
            "[Chassis1Slot1]\nAddressInfo=PCI::" + std::to_string(kSettings - 1) + "\n");
  EXPECT_NE(unsafe.out.find("1 fixed, 0 left"), std::string::npos);
}

// No safe fix drops a value that differs from the one the loader keeps,
// nor the first, which Windows' profile functions read; --unsafe drops
// every earlier line and names the values that go. Neither refuses the
// file, and a second run of either changes nothing.
struct tReplacedCase {
  const char* name;
  std::string before;
  std::string safe;               // after fix
  std::string unsafe;             // after fix --unsafe
  std::vector<const char*> said;  // in what fix --unsafe says
  std::vector<std::string> options = {};
};

const tReplacedCase kReplacedCases[] = {
    {"twoValues",
     kChassis + "AddressInfo=PCI::5\r\n",
     kChassis + "AddressInfo=PCI::5\r\n",
     "[Chassis1Slot1]\r\nAddressInfo=PCI::5\r\n",
     {"with it the value \"PCI::4\" of line 2: Windows' profile functions now read"}},
    {"thriceAllDiffering",
     kChassis + "[S]\r\nk=1\r\nk=2\r\nk=3\r\n",
     kChassis + "[S]\r\nk=1\r\nk=2\r\nk=3\r\n",
     kChassis + "[S]\r\nk=3\r\n",
     {"of lines 4 and 5", "the values \"1\" of line 4 and \"2\" of line 5"}},
    {"theValueKeptSetTwice",
     kChassis + "[S]\r\nk=Y\r\nk=X\r\n; c\r\nk=X\r\n",
     kChassis + "[S]\r\nk=Y\r\n; c\r\nk=X\r\n",
     kChassis + "[S]\r\n; c\r\nk=X\r\n",
     {"sets again the value \"X\"", "the value \"Y\" of line 4"}},
    // X, Y, X: both read X; only the Y between goes, and unsafely.
    {"theFirstValueAgain",
     kChassis + "[S]\r\nk=X\r\nk=Y\r\nk=X\r\n",
     kChassis + "[S]\r\nk=X\r\nk=Y\r\nk=X\r\n",
     kChassis + "[S]\r\nk=X\r\n",
     {"the value \"Y\" of line 5: the component's lookups and Windows' profile functions read "
      "what they read before"}},
    {"theFirstValueAgainOverThreeRepeats",
     kChassis + "[S]\r\nk=X\r\n[S]\r\nk=Y\r\n[S]\r\nk=X\r\n",
     kChassis + "[S]\r\nk=X\r\nk=Y\r\nk=X\r\n",
     kChassis + "[S]\r\nk=X\r\n",
     {"merged-section", "the value \"Y\""}},
    // The item keeps the tag of its first line, a piece of a run: without
    // that line the other would be no piece.
    {"aCaseVariantOfAPiece",
     "[Chassis1Slot1]\r\nAddressInfo Line1=PCI::\r\nAddressInfo line1=4::0::0\r\n"
     "AddressInfo Line2=4::0\r\n",
     "[Chassis1Slot1]\r\nAddressInfo Line1=PCI::\r\nAddressInfo line1=4::0::0\r\n"
     "AddressInfo Line2=4::0\r\n",
     "[Chassis1Slot1]\r\nAddressInfo Line1=PCI::\r\nAddressInfo line1=4::0::0\r\n"
     "AddressInfo Line2=4::0\r\n",
     {"0 fixed, 1 left"}},
    // Kept apart, a later section of the name holds a tag that the
    // lookups find in neither file.
    {"aRepeatKeptApartWithATagOfItsOwn",
     kChassis + "[S]\r\nk=1\r\n[S]\r\nj=2\n",
     kChassis + "[S]\r\nk=1\r\n[S]\r\nj=2\r\n",
     kChassis + "[S]\r\nk=1\r\n[S]\r\nj=2\r\n",
     {"line-ends"},
     {"--no-merge"}},
};

class tReplacedItemFix : public ::testing::TestWithParam<tReplacedCase> {
 protected:
  tTempFolder folder;
};

TEST_P(tReplacedItemFix, dropsOnlyTheValueKeptUnlessAskedTo) {
  const tReplacedCase& c = GetParam();
  for (const bool unsafe : {false, true}) {
    const std::string path = folder.write("system.ini", c.before);
    std::vector<std::string> arguments = {"fix", "-q"};
    if (unsafe) arguments.push_back("--unsafe");
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(path);
    const tRun run = runQVIni(arguments);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.status, 1) << run.out;
    EXPECT_EQ(bytesOf(path), unsafe ? c.unsafe : c.safe) << run.out;
    if (unsafe)
      for (const char* said : c.said) EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
    const tRun again = runQVIni(arguments);
    EXPECT_EQ(bytesOf(path), unsafe ? c.unsafe : c.safe);
    EXPECT_EQ(linesOf(again.out).back().rfind("0 fixed, ", 0), 0u) << again.out;
  }
}

INSTANTIATE_TEST_SUITE_P(, tReplacedItemFix, ::testing::ValuesIn(kReplacedCases),
                         [](const ::testing::TestParamInfo<tReplacedCase>& info) {
                           return std::string(info.param.name);
                         });

// A chassis's header made a comment: its items fall into the section above,
// and the warning names both chassis; no safe fix drops the address meant
// for the chassis above.
TEST(QviniFixReplacedItem, aHeaderMadeACommentNamesBothChassis) {
  const char* marks[] = {";", "; ", "#", "//", "// "};
  for (const char* mark : marks) {
    tTempFolder folder;
    const std::string before = "[Chassis1Slot1]\nAddressInfo=PCI::4::0::0\n" + std::string(mark) +
                               "[Chassis2Slot1]\nAddressInfo=PCI::22::0::0\n";
    const std::string path = folder.write("system.ini", before);
    const tRun check = runQVIni({"check", path});
    EXPECT_NE(check.out.find("replaced-item: \"AddressInfo\" is set again: the loader keeps "
                             "\"PCI::22::0::0\" from line 4, Windows' profile functions read "
                             "\"PCI::4::0::0\" from line 2; the header of chassis 2 at line 3 is "
                             "a comment, so the items after it fall into the section of chassis "
                             "1, which reads the value meant for chassis 2"),
              std::string::npos)
        << mark << "\n"
        << check.out;
    runQVIni({"fix", "-q", path});
    EXPECT_EQ(bytesOf(path), before) << mark;
  }
  // A comment that names the chassis the section is of says nothing more.
  tTempFolder folder;
  const std::string path = folder.write(
      "system.ini", "[Chassis1Slot1]\nAddressInfo=PCI::4\n;[Chassis1Slot1]\nAddressInfo=PCI::5\n");
  EXPECT_EQ(runQVIni({"check", path}).out.find("is a comment"), std::string::npos);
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

// --check writes nothing and exits 4 exactly when the file would change;
// each finding it leaves stands where check finds it in the file as it
// stays, moved lines and dropped ones around it notwithstanding.
TEST_P(tQviniFixTest, theCheckWritesNothingAndTellsTheLinesOnDisk) {
  const tFixCase& c = GetParam();
  const std::string path = folder.write("system.ini", c.before);
  const tRun run = runQVIni({"fix", "--check", path});
  EXPECT_EQ(bytesOf(path), c.before) << "--check writes nothing";
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, c.before != c.after ? 4 : 0) << run.out;
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(std::to_string(c.fixed) + " fixed, ", 0), 0u) << run.out;
  // "FILE:LINE:COLUMN: severity: kind: " of each finding check gives.
  std::vector<std::string> found;
  for (const std::string& line : linesOf(runQVIni({"check", path}).out)) {
    const size_t kind = line.find(": ", line.find(": ", path.size() + 1) + 2);
    if (kind != std::string::npos) found.push_back(line.substr(0, kind + 2));
  }
  for (const std::string& line : lines) {
    if (line.find(": fixed: ") != std::string::npos || line.rfind(path + ":", 0) != 0) continue;
    bool atItsLine = false;
    for (const std::string& place : found) atItsLine = atItsLine || line.rfind(place, 0) == 0;
    EXPECT_TRUE(atItsLine) << line << "\nis not where check finds it in\n" << c.before;
  }
  EXPECT_EQ(runQVIni({"fix", "--diff", path}).err, run.out) << "--diff says the same";
}

#if !defined(_WIN32)
// The diff names each file as git does, whatever bytes its name holds: a
// backslash is one of them, not a separator; git apply takes each to the
// bytes that fix writes.
TEST(QviniFixDiff, namesEachFileAsGitDoes) {
  const tFixCase& planted = kCases[0];
  const char* const names[] = {"back\\slash.ini", "sub/with\\back.ini", "./sub/dot.ini",
                               "tab\tand \"quote\".ini", "caf\xC3\xA9.ini"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    tTempFolder folder;
    std::filesystem::create_directories(folder.path() / "sub");
    const std::string path = folder.write(name, planted.before);
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(folder.path());
    const tRun run = runQVIni({"fix", "--diff", name});
    std::filesystem::current_path(cwd);
    ASSERT_NE(run.out, "") << run.err;
    folder.write("fix.diff", run.out);
    const std::string apply =
        "cd '" + folder.path().string() +
        "' && GIT_CEILING_DIRECTORIES=.. git apply --whitespace=nowarn fix.diff";
    ASSERT_EQ(std::system(apply.c_str()), 0) << run.out;
    EXPECT_EQ(bytesOf(path), planted.after);
  }
}
#endif

#if defined(_WIN32)
// After the safe fixes and the unsafe ones Windows' profile functions
// read, for every chassis, the address the component's lookup finds.
TEST(QviniFixProfile, windowsThenReadsWhatTheComponentReads) {
  std::ifstream in(std::string(QVINI_EXAMPLES_DIR) + "/pxiesys-flawed.ini", std::ios::binary);
  std::ostringstream example;
  example << in.rdbuf();
  const std::string files[] = {
      example.str(),
      "[Chassis2Slot1]\r\nBus=1\r\n[Other]\r\nx=1\r\n[chassis2slot1]\r\nAddressInfo=PCI::7\r\n",
      std::string("[Chassis3Slot1]\r\nk=1\0AddressInfo=PCI::9\r\n", 41),
      "[Chassis1Slot1]\nAddressInfo=PCI::1\nAddressInfo=PCI::2;later\n",
      "[Chassis1Slot1]\r\nAddressInfo Line1=PCI::\r\nAddressInfo Line2=4\r\nAddressInfo=PCI::9\r\n",
      "[Chassis2Slot1]\nAddressInfo Line1=PCI::7\nBus=1\nAddressInfo Line01=PCI::8\n",
      "[Chassis1Slot1]\nAddressInfo=PCI::1\nAddressInfo=PCI::2\nAddressInfo=PCI::1\n",
      "[Chassis1Slot1]\nAddressInfo=PCI::3\nAddressInfo=PCI::1\nAddressInfo=PCI::1\n",
  };
  tTempFolder folder;
  for (const std::string& bytes : files) {
    const std::string path = folder.write("system.ini", bytes);
    runQVIni({"fix", "-q", "--unsafe", path});
    // Wine keeps a profile file cached until it is told to let go.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    for (int chassis = 1; chassis <= 3; ++chassis) {
      const std::string section = "Chassis" + std::to_string(chassis) + "Slot1";
      const tRun get = runQVIni({"get", path, section, "AddressInfo"});
      char value[4096];
      GetPrivateProfileStringA(section.c_str(), "AddressInfo", "", value, sizeof value,
                               path.c_str());
      EXPECT_EQ(value, get.status == 0 ? get.out.substr(0, get.out.size() - 1) : std::string())
          << bytes << ", chassis " << chassis;
    }
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(, tQviniFixTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<tFixCase>& info) {
                           return std::string(info.param.name);
                         });

// The exit status of --check is whether a file would change, whatever is
// left; --diff keeps fix's own (0 when nothing is left, changed or not).
TEST(QviniFixCheck, exitsByWhetherAFileWouldChange) {
  struct tCase {
    const char* name;
    std::string bytes;
    int check;
    int diff;
  };
  const std::string chassis = "[Chassis1Slot1]\nAddressInfo=PCI::4\n";
  const tCase cases[] = {
      {"clean", chassis, 0, 0},
      {"fixedWithNothingLeft", chassis + "[S]\nk=1\n[T]\nt=1\n[S]\nj=2\n", 4, 0},
      {"leftWithNothingToFix", chassis + "[S]\nk='v'\n", 0, 4},
      {"fixedAndLeft", chassis + "[S]\nk=1\n[T]\nt=1\n[S]\nq='v'\n", 4, 4},
      {"failsToLoad", std::string("\xFF\xFE[\0S\0]\0", 8), 1, 1},
  };
  tTempFolder folder;
  for (const tCase& c : cases) {
    const std::string path = folder.write(std::string(c.name) + ".ini", c.bytes);
    EXPECT_EQ(runQVIni({"fix", "--check", path}).status, c.check) << c.name;
    EXPECT_EQ(runQVIni({"fix", "--diff", path}).status, c.diff) << c.name;
    EXPECT_EQ(runQVIni({"fix", "--check", "--diff", path}).status, c.check) << c.name;
    EXPECT_EQ(bytesOf(path), c.bytes) << c.name;
  }
  // Over several files: 4 when any would change, 1 when any fails.
  const std::string clean = folder.write("a.ini", chassis);
  const std::string fixable = folder.write("b.ini", cases[1].bytes);
  const std::string broken = folder.write("c.ini", cases[4].bytes);
  EXPECT_EQ(runQVIni({"fix", "--check", clean, fixable}).status, 4);
  EXPECT_EQ(runQVIni({"fix", "--check", fixable, broken}).status, 1);
  // A backup of a file that is not written is a usage error.
  const tRun backup = runQVIni({"fix", "--check", "--backup", clean});
  EXPECT_EQ(backup.status, 2);
  EXPECT_NE(backup.err.find("--backup"), std::string::npos) << backup.err;
}

// A finding left stands at its line on disk where fixes drop lines before
// it or move its own line: then at the line it moves from.
TEST(QviniFixCheck, aFindingLeftStandsAtItsLineOnDisk) {
  struct tCase {
    const char* name;
    std::string bytes;
    const char* place;  // of the kept-quotes left
  };
  const std::string chassis = "[Chassis1Slot1]\nAddressInfo=PCI::4\n";
  const tCase cases[] = {
      // The safe fix drops the two lines that set the kept value again.
      {"afterDroppedLines", chassis + "[S]\nk=1\nk=2\nk=2\nk=2\nq='v'\n", ":8:1: "},
      {"onAMovedLine", chassis + "[Other]\nx=1\n[chassis1slot1]\n; c\nq='v'\n", ":7:1: "},
      {"onTheSecondOfTwoMovesToOnePlace", chassis + "[A]\na=1\n[B]\nb=1\n[A]\na2=2\n[A]\nq='v'\n",
       ":10:1: "},
      {"crLfAndAMovedLine",
       "[Chassis1Slot1]\r\nAddressInfo=PCI::4\r\n[B]\r\n[CHASSIS1SLOT1]\r\nq='v'\r\n", ":5:1: "},
  };
  tTempFolder folder;
  for (const tCase& c : cases) {
    const std::string path = folder.write(std::string(c.name) + ".ini", c.bytes);
    const tRun run = runQVIni({"fix", "--check", path});
    EXPECT_EQ(run.status, 4) << c.name;
    EXPECT_NE(run.out.find(path + c.place + "warning: kept-quotes: "), std::string::npos)
        << c.name << "\n"
        << run.out;
    EXPECT_NE(runQVIni({"check", path}).out.find(path + c.place + "warning: kept-quotes: "),
              std::string::npos)
        << c.name << ": check agrees";
  }
}

// The flawed example: the kept quotes stay at line 17, where the file on
// disk has them, though the fix drops the header of line 20 and moves the
// lines after it; the chassis note stands at its item's line 23.
TEST(QviniFixCheck, theFlawedExampleKeepsItsLines) {
  const std::string path = std::string(QVINI_EXAMPLES_DIR) + "/pxiesys-flawed.ini";
  const std::string before = bytesOf(path);
  const tRun run = runQVIni({"fix", "--check", path});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(bytesOf(path), before);
  for (const char* place : {":17:1: warning: kept-quotes: ", ":23:1: note: chassis: ",
                            ":29:1: warning: dropped-item: "})
    EXPECT_NE(run.out.find(path + place), std::string::npos) << place << "\n" << run.out;
  EXPECT_EQ(linesOf(run.out).back(), "1 fixed, 7 left");
}

}  // namespace
