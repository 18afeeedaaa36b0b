// Where a line and byte column of a document stand for the client: the
// lines as editors count them (a line ends at LF, CR LF or a lone CR) and
// characters in the units the client and the server agreed on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nQVIni {
namespace nLsp {

// The units of a position's character: UTF-16 code units unless the client
// offered UTF-8.
enum class tPositionEncoding { kUtf8, kUtf16 };
const char* encodingName(tPositionEncoding encoding);

struct tPosition {
  int64_t line;  // from 0
  int64_t character;
};

// The lines of a text, without their line ends; a text without any still
// has one, empty, line.
class tLineTable {
 public:
  explicit tLineTable(std::string_view text);
  size_t count() const { return _lines.size(); }
  std::string_view line(size_t index) const { return _lines[index]; }

 private:
  std::vector<std::string_view> _lines;
};

// Line `line` (from 1; 0 stands for the file as a whole, its start) at byte
// `column` (from 1) in the client's units. A line past the last stands at
// the last, a column past the line's end at that end.
tPosition positionOf(const tLineTable& lines, int32_t line, int32_t column,
                     tPositionEncoding encoding);
// The end of line `line` (from 1) before its line end.
tPosition lineEndOf(const tLineTable& lines, int32_t line, tPositionEncoding encoding);

}  // namespace nLsp
}  // namespace nQVIni
