// The diff of a file's fixes, applied by the real `git apply` and
// `patch -p1`: both must give exactly the fixed bytes, whatever the line
// ends, NULs, bytes above ASCII or a missing last line end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/fix/fixTestFiles.h"
#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/text/unifiedDiff.h"

namespace nQVIni {
namespace nFix {
namespace {

using nQVTest::freshFolder;
using nQVTest::readBytes;
using nQVTest::writeBytes;

// An edit the set refuses fails the test here, so a mistyped case is not mistaken for a wrong
// diff.
tEditSet setOf(std::vector<tEdit> edits) {
  tEditSet set;
  for (tEdit& edit : edits) EXPECT_TRUE(set.add(std::move(edit)));
  return set;
}

std::string diffOf(const std::string& name, const std::string& bytes, const tEditSet& edits) {
  std::ostringstream out;
  writeUnifiedDiff(out, name, bytes, edits);
  return out.str();
}

std::string lines(int first, int last, const char* end) {
  std::string text;
  for (int line = first; line <= last; ++line) text += "line " + std::to_string(line) + end;
  return text;
}

// Runs `apply` (a command reading patch.diff) in a fresh folder of the
// test's own holding `file` with `bytes`, and gives what the file holds
// after it.
std::string applied(const char* apply, const std::string& file, const std::string& bytes,
                    const std::string& diff) {
  // Named after the running test alone, so every call within one test uses the same path, and a
  // call needs a running test.
  const std::string folder = freshFolder(
      std::string("diff.") + testing::UnitTest::GetInstance()->current_test_info()->name());
  writeBytes(folder + "/" + file, bytes);
  writeBytes(folder + "/patch.diff", diff);
  // git must not take the folder for part of this tree's repository.
  const std::string command =
      "cd '" + folder + "' && GIT_CEILING_DIRECTORIES='" + folder + "/..' " + apply + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << diff;
  return readBytes(folder + "/" + file);
}

// Both strip the leading a/ or b/ from the diff's names: git by default, patch by -p1.
constexpr const char* kAppliers[] = {"git apply patch.diff", "patch -s -p1 < patch.diff"};

TEST(UnifiedDiff, GitAndPatchApplyItAndGiveTheFixedBytes) {
  const std::string crlf = "\xEF\xBB\xBF" + lines(1, 12, "\r\n");
  // The length is given because the NUL would otherwise end the string. The edit at 13, the file's
  // size, adds a last line that is a lone NUL.
  const std::string binary("[S]\nk=\0v\xE9\r\nx\n", 13);
  const std::string lf = lines(1, 20, "\n");
  struct tCase {
    const char* name;
    std::string file;
    std::string bytes;
    tEditSet edits;
  };
  const std::vector<tCase> cases = {
      {"CR LF lines after a byte-order mark", "f.ini", crlf, setOf({{3, 1, "L"}, {48, 6, "six"}})},
      {"lone CR line ends", "f.ini", "a\rb\rc\rd", setOf({{2, 1, "B"}})},
      {"the last line without a line end", "f.ini", "a\nb\nc", setOf({{4, 1, "C"}})},
      {"a line end added to the last line", "f.ini", "a\nb", setOf({{3, 0, "\n"}})},
      {"the last line end removed", "f.ini", "a\nb\n", setOf({{3, 1, ""}})},
      {"lines added at the end", "f.ini", "a\nb\n", setOf({{4, 0, "c\r\nd\n"}})},
      {"NUL, Latin-1 and CR LF", "f.ini", binary,
       setOf({{5, 3, std::string("\0w\xFF", 3)}, {13, 0, std::string(1, '\0')}})},
      {"far apart: two hunks", "f.ini", lf, setOf({{0, 6, "first"}, {lf.size() - 8, 7, "last"}})},
      {"near: one hunk", "f.ini", lf, setOf({{7, 6, "second"}, {56, 0, "new\n"}})},
      {"lines moved", "f.ini", lf, setOf({{14, 14, ""}, {71, 0, "line 3\nline 4\n"}})},
      {"everything removed", "f.ini", "a\nb\n", setOf({{0, 4, ""}})},
      {"an empty file filled", "f.ini", "", setOf({{0, 0, "[S]\r\nk=v"}})},
      {"a name with a space", "my file.ini", "a\n", setOf({{0, 1, "b"}})},
      {"a name above ASCII", "f\xC3\xA9.ini", "a\n", setOf({{0, 1, "b"}})},
      {"an edit that changes nothing beside one that does", "f.ini", lf,
       setOf({{0, 4, "line"}, {35, 1, "X"}})},
  };
  ASSERT_EQ(std::system("git --version >/dev/null && patch --version >/dev/null"), 0)
      << "git and patch are needed: scripts/install-deps";
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string expected = applyEdits(test.bytes, test.edits);
    const std::string diff = diffOf(test.file, test.bytes, test.edits);
    ASSERT_FALSE(diff.empty());
    for (const char* apply : kAppliers) {
      SCOPED_TRACE(apply);
      EXPECT_EQ(applied(apply, test.file, test.bytes, diff), expected) << diff;
    }
  }
}

TEST(UnifiedDiff, RandomEditsOfMixedLinesApplyToo) {
  // Short lines of few kinds, so that edits meet, lines repeat and the
  // context of changes runs together or apart.
  const std::string pieces[] = {"a", "b", "\r\n", "\n", "\r", "\n", std::string(1, '\0'), "\xE9"};
  // The fixed seed repeats the same rounds on every run, so the traced round number is enough to
  // find a failure again.
  std::mt19937 random(5);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    std::string bytes;
    for (unsigned count = random() % 60; count > 0; --count) bytes += pieces[random() % 8];
    tEditSet edits;
    for (unsigned count = 1 + random() % 4; count > 0; --count) {
      // The + 1 allows an insertion at the very end and keeps the divisor above zero for an empty
      // file.
      const size_t start = random() % (bytes.size() + 1);
      const size_t length = std::min<size_t>(random() % 6, bytes.size() - start);
      // The result of add is not checked, unlike in setOf: an edit the set refuses is missing from
      // both the diff and the expected bytes, so the comparison still holds.
      edits.add({start, length, random() % 3 == 0 ? std::string() : pieces[random() % 6] + "x"});
    }
    const std::string diff = diffOf("f.ini", bytes, edits);
    const std::string expected = applyEdits(bytes, edits);
    // An empty diff is right only if the edits left the bytes as they were; there is then nothing
    // to apply.
    if (diff.empty()) {
      EXPECT_EQ(expected, bytes);
      continue;
    }
    for (const char* apply : kAppliers) {
      SCOPED_TRACE(apply);
      EXPECT_EQ(applied(apply, "f.ini", bytes, diff), expected) << diff;
    }
  }
}

TEST(UnifiedDiff, WritesGitsForm) {
  const std::string lf = lines(1, 20, "\n");
  EXPECT_EQ(diffOf("sys/f.ini", lf, setOf({{0, 6, "first"}, {lf.size() - 8, 7, "last"}})),
            "diff --git a/sys/f.ini b/sys/f.ini\n"
            "--- a/sys/f.ini\n"
            "+++ b/sys/f.ini\n"
            "@@ -1,4 +1,4 @@\n"
            "-line 1\n+first\n line 2\n line 3\n line 4\n"
            "@@ -17,4 +17,4 @@\n"
            " line 17\n line 18\n line 19\n-line 20\n+last\n");
  // The marker stands twice because neither the old nor the new last line has an end.
  EXPECT_EQ(diffOf("f.ini", "a\nb", setOf({{2, 1, "c"}})),
            "diff --git a/f.ini b/f.ini\n--- a/f.ini\n+++ b/f.ini\n@@ -1,2 +1,2 @@\n a\n"
            "-b\n\\ No newline at end of file\n+c\n\\ No newline at end of file\n");
  // Bytes above ASCII become octal escapes one by one: C3 A9 gives \303\251.
  EXPECT_EQ(diffName("b/f\xC3\xA9\t\"x\".ini"), "\"b/f\\303\\251\\t\\\"x\\\".ini\"");
}

TEST(UnifiedDiff, NothingWhenNoLineChanges) {
  EXPECT_EQ(diffOf("f.ini", "a\nb\n", tEditSet()), "");
  // Edits are present, but one writes the byte already there and the other inserts nothing, so not
  // even the header lines appear.
  EXPECT_EQ(diffOf("f.ini", "a\nb\n", setOf({{0, 1, "a"}, {3, 0, ""}})), "");
}

}  // namespace
}  // namespace nFix
}  // namespace nQVIni
