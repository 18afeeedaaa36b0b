// Editor positions of raw bytes: lines end at LF, CR LF or a lone CR, a NUL
// is a character, columns count bytes from 1 after the byte-order mark, and
// UTF-16 columns count what an editor counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {
namespace nFix {
namespace {

TEST(LineTable, LinesEndWhereAnEditorEndsThem) {
  struct tCase {
    const char* name;
    std::string bytes;
    std::vector<size_t> starts;  // of each line
    std::vector<size_t> textEnds;
  };
  const tCase cases[] = {
      {"empty", "", {0}, {0}},
      {"LF", "a\nbc\n", {0, 2, 5}, {1, 4, 5}},
      {"CR LF and no last line end", "a\r\nb", {0, 3}, {1, 4}},
      {"lone CR", "a\rb\r", {0, 2, 4}, {1, 3, 4}},
      {"CR CR LF is two lines ends", "a\r\r\nb", {0, 2, 4}, {1, 2, 5}},
      {"LF CR is two line ends", "a\n\rb", {0, 2, 3}, {1, 2, 4}},
      {"a NUL is a character", std::string("a\0b\nc", 5), {0, 4}, {3, 5}},
      {"after the byte-order mark", "\xEF\xBB\xBF[A]\r\n", {3, 8}, {6, 8}},
  };
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.name);
    const tLineTable lines(test.bytes);
    ASSERT_EQ(lines.lineCount(), test.starts.size());
    for (size_t line = 1; line <= lines.lineCount(); ++line) {
      EXPECT_EQ(lines.lineStart(line), test.starts[line - 1]);
      EXPECT_EQ(lines.textEnd(line), test.textEnds[line - 1]);
    }
    // Every offset, the end of the file too, has a position that leads
    // back to it, and the positions run in the order of the bytes.
    tPosition before = {1, 0};
    for (size_t offset = lines.lineStart(1); offset <= test.bytes.size(); ++offset) {
      const tPosition position = lines.position(offset);
      size_t back = 0;
      ASSERT_TRUE(lines.offsetOf(position, back)) << offset;
      EXPECT_EQ(back, offset);
      EXPECT_TRUE(position.line > before.line ||
                  (position.line == before.line && position.column == before.column + 1));
      before = position;
    }
  }
}

TEST(LineTable, PositionsAndTheirWayBack) {
  const std::string bytes("\xEF\xBB\xBFone\r\ntwo\0\rthree", 18);
  const tLineTable lines(bytes);
  struct tCase {
    size_t offset;
    size_t line;
    size_t column;
  };
  const tCase cases[] = {
      {0, 1, 1},  {3, 1, 1},   // the mark is before the first column
      {6, 1, 4},  {7, 1, 5},   // CR and LF of the line end
      {8, 2, 1},  {11, 2, 4},  // the NUL
      {13, 3, 1}, {18, 3, 6},  // the end of the file
  };
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.offset);
    const tPosition position = lines.position(test.offset);
    EXPECT_EQ(position.line, test.line);
    EXPECT_EQ(position.column, test.column);
  }
  size_t offset = 0;
  EXPECT_FALSE(lines.offsetOf({0, 1}, offset));
  EXPECT_FALSE(lines.offsetOf({1, 0}, offset));
  EXPECT_FALSE(lines.offsetOf({1, 6}, offset));  // past the line end
  EXPECT_FALSE(lines.offsetOf({3, 7}, offset));  // past the end of the file
  EXPECT_FALSE(lines.offsetOf({4, 1}, offset));
}

TEST(LineTable, Utf16ColumnsCountWhatAnEditorCounts) {
  // é (2 bytes, 1 unit), € (3, 1), U+1F600 (4, 2), a Latin-1 byte (1, 1),
  // a cut sequence (each byte 1), an overlong form and a surrogate (each
  // byte 1), then a CR LF.
  const std::string line =
      "a\xC3\xA9"
      "b\xE2\x82\xAC"
      "c\xF0\x9F\x98\x80"
      "d\xE9"
      "e\xE2\x82"
      "f\xC0\xAF"
      "g\xED\xA0\x80"
      "h\r\n";
  const tLineTable lines(line);
  struct tCase {
    size_t offset;
    size_t units;
  };
  const tCase cases[] = {
      {0, 0},   {1, 1},   {3, 2},    // after é
      {4, 3},   {7, 4},              // after €
      {8, 5},   {12, 7},             // after the character above U+FFFF
      {10, 5},                       // within it: its start
      {13, 8},  {14, 9},             // the Latin-1 byte
      {15, 10}, {16, 11}, {17, 12},  // the cut sequence
      {18, 13}, {19, 14}, {20, 15},  // the overlong form
      {24, 19}, {25, 20}, {26, 21},  // the surrogate, h, CR LF
  };
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.offset);
    EXPECT_EQ(lines.utf16Column(test.offset), test.units);
    if (test.offset != 10 && test.offset <= 25) {
      EXPECT_EQ(lines.offsetOfUtf16Column(1, test.units), test.offset);
    }
  }
  EXPECT_EQ(lines.offsetOfUtf16Column(1, 6), 8u);    // within a pair: the character's start
  EXPECT_EQ(lines.offsetOfUtf16Column(1, 99), 25u);  // past the text: its end
  // Line 1 of a file with a byte-order mark begins after it.
  const tLineTable marked("\xEF\xBB\xBF\xC3\xA9x");
  EXPECT_EQ(marked.utf16Column(5), 1u);
  EXPECT_EQ(marked.offsetOfUtf16Column(1, 0), 3u);
}

}  // namespace
}  // namespace nFix
}  // namespace nQVIni
