// Positions in a file as an editor and the Language Server Protocol count
// them: a line ends at LF, CR LF or a lone CR, and a NUL is a character
// like any other. Lines and columns count from 1, columns in bytes; the
// UTF-8 byte-order mark comes before line 1's first column, as editors hide
// it. A file with N line ends has N + 1 lines, the last perhaps empty.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace nQVIni {
namespace nFix {

struct tPosition {
  size_t line;
  size_t column;
};

class tLineTable {
 public:
  // Built in one pass over `bytes`, which must outlive the table.
  explicit tLineTable(std::string_view bytes);

  size_t lineCount() const { return _starts.size(); }
  // The first byte of `line`'s text, one past its text (where its line end
  // begins, or the end of the file) and one past its line end.
  size_t lineStart(size_t line) const;
  size_t textEnd(size_t line) const;
  size_t lineEnd(size_t line) const;

  // The position of the byte at `offset`, or of the end of the file for
  // `offset` = the size; a byte of a line end has the columns after the
  // line's text. O(log lines).
  tPosition position(size_t offset) const;
  // The offset of `position`: each byte of a line, its line end too, has
  // its column, and the last line has one more for the end of the file.
  // False for a position that is in no line.
  bool offsetOf(tPosition position, size_t& offset) const;

  // Columns in UTF-16 code units (from 0, as the protocol counts them) for
  // the byte at `offset`, and the byte at such a column of `line`. A valid
  // UTF-8 character counts one unit, or two above U+FFFF; each byte that is
  // not part of a valid character counts one unit of its own, as an editor
  // shows each such byte as one replacement character. A column past the
  // line's text, or within a character, gives the end of the line's text
  // or the start of the character. Linear in the line's length.
  size_t utf16Column(size_t offset) const;
  size_t offsetOfUtf16Column(size_t line, size_t column) const;

 private:
  std::string_view _bytes;
  size_t _contentStart;         // after the byte-order mark
  std::vector<size_t> _starts;  // where each line begins
};

}  // namespace nFix
}  // namespace nQVIni
