// One line end for every line: the file's main one of LF and CR LF (CR LF
// on a tie and where there is neither), every other byte kept.
#include <gtest/gtest.h>

#include <string>

#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/text/lineEnds.h"

namespace nQVIni {
namespace nFix {
namespace {

TEST(LineEnds, EveryLineGetsTheMainLineEnd) {
  struct tCase {
    const char* name;
    std::string bytes;
    std::string fixed;  // equal to bytes: nothing to fix
    size_t firstOdd;
  };
  const tCase cases[] = {
      {"LF throughout", "a\nb\n", "a\nb\n", 0},
      {"CR LF throughout, no last line end", "a\r\nb", "a\r\nb", 0},
      {"lone CRs become CR LF", "a\rb\r", "a\r\nb\r\n", 1},
      // A line end written twice is one: the empty line between its bytes
      // was never meant, while a blank line of the person's stays.
      {"CR CR LF is one CR LF", "a\r\r\nb\r\r\n", "a\r\nb\r\n", 1},
      {"CR CR LF, a blank line and no last line end", "a\r\r\n\r\r\nb", "a\r\n\r\nb", 1},
      {"CR CR LF then a blank CR LF line", "a\r\r\n\r\nb\r\n", "a\r\n\r\nb\r\n", 1},
      {"LF CR is one line end, CR LF on the tie", "a\n\rb\n\r", "a\r\nb\r\n", 1},
      {"LF CR and a blank line", "a\n\r\n\rb\n\r", "a\r\n\r\nb\r\n", 1},
      {"LF CR among LF lines", "a\nb\n\rc\n", "a\nb\nc\n", 2},
      // LF, then CR LF: two line ends, as read, each the main one.
      {"LF before a CR LF is no LF CR", "a\n\r\nb\nc\n", "a\n\nb\nc\n", 2},
      {"a CR before a CR CR LF stays a line end", "a\r\r\r\nb", "a\r\n\r\nb", 1},
      {"more LF than CR LF", "a\nb\r\nc\n", "a\nb\nc\n", 2},
      {"a tie goes to CR LF", "a\nb\r\n", "a\r\nb\r\n", 1},
      {"the mark, a NUL, Latin-1 bytes and comments stay",
       std::string("\xEF\xBB\xBF; \xE9t\xE9\r\n[S]\rk=1\0x\r\n", 21),
       std::string("\xEF\xBB\xBF; \xE9t\xE9\r\n[S]\r\nk=1\0x\r\n", 22), 2},
  };
  for (const tCase& c : cases) {
    const tLineTable lines(c.bytes);
    const tLineEndCounts counts = countLineEnds(lines, c.bytes);
    EXPECT_EQ(counts.firstOdd, c.firstOdd) << c.name;
    EXPECT_EQ(lineEndsDiffer(counts), c.firstOdd != 0) << c.name;
    const tEditSet edits = lineEndEdits(lines, c.bytes);
    const std::string fixed = applyEdits(c.bytes, edits);
    EXPECT_EQ(fixed, c.fixed) << c.name;
    // A second fix finds nothing.
    EXPECT_TRUE(lineEndEdits(tLineTable(fixed), fixed).empty()) << c.name;
  }
}

}  // namespace
}  // namespace nFix
}  // namespace nQVIni
