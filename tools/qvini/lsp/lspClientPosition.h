// A document's positions as the client counts them, on the editor's line
// table that qvini fix uses too (tools/qvini/text/tLineTable.h): lines from 0,
// characters in the units the client and the server agreed on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {
namespace nLsp {

// The units of a position's character: UTF-16 code units unless the client
// offered UTF-8.
enum class tPositionEncoding { kUtf8, kUtf16 };
const char* encodingName(tPositionEncoding encoding);

struct tClientPosition {
  int64_t line;  // from 0
  int64_t character;
};

// The client's position of the byte at `offset`.
tClientPosition clientPosition(const nFix::tLineTable& lines, size_t offset,
                               tPositionEncoding encoding);
// The byte at line `line` (from 1; 0 stands for the file as a whole, its
// start), byte column `column` (from 1). A line past the last stands for the
// last, a column past the line's text for the text's end.
size_t offsetOfLine(const nFix::tLineTable& lines, int32_t line, int32_t column);
// The end of line `line`'s text (from 1, clamped as above).
size_t textEndOfLine(const nFix::tLineTable& lines, int32_t line);
// The byte at the client's `position`; false for a line past the last. A
// character past the line's text stands at the text's end.
bool offsetOfClient(const nFix::tLineTable& lines, const tClientPosition& position,
                    tPositionEncoding encoding, size_t& offset);

// The JSON of the range from byte `start` to byte `end`, in the client's
// positions, made without the heap.
struct tRangeText {
  // Four numbers of at most 20 digits and the text around them.
  static constexpr size_t kRoom = 160;
  char bytes[kRoom];
  size_t length;
  std::string_view view() const { return std::string_view(bytes, length); }
};
tRangeText rangeText(const nFix::tLineTable& lines, size_t start, size_t end,
                     tPositionEncoding encoding);
// Appends that JSON to `text`.
void writeRange(std::string& text, const nFix::tLineTable& lines, size_t start, size_t end,
                tPositionEncoding encoding);

}  // namespace nLsp
}  // namespace nQVIni
