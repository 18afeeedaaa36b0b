/*
 * Converts between byte offsets in a document and the client's lines and characters, in both
 * directions, over one line table. Lines in the table count from 1 and the client's from 0, so
 * each crossing adds or subtracts one. Ranges are built from two such conversions and written as
 * JSON into a fixed buffer.
 */
#include "tools/qvini/lsp/lspClientPosition.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace nQVIni {
namespace nLsp {

namespace {

// The lower bound is applied before the cast: a negative line cast to size_t would be huge and end
// up as the last line instead of the first.
size_t clampedLine(const nFix::tLineTable& lines, int32_t line) {
  return std::min(static_cast<size_t>(std::max(line, 1)), lines.lineCount());
}

}  // namespace

const char* encodingName(tPositionEncoding encoding) {
  return encoding == tPositionEncoding::kUtf8 ? "utf-8" : "utf-16";
}

tClientPosition clientPosition(const nFix::tLineTable& lines, size_t offset,
                               tPositionEncoding encoding) {
  const nFix::tPosition where = lines.position(offset);
  // The max keeps the unsigned subtraction from wrapping: an offset before its line's start gives
  // character 0.
  const size_t character =
      encoding == tPositionEncoding::kUtf8
          ? std::max(offset, lines.lineStart(where.line)) - lines.lineStart(where.line)
          : lines.utf16Column(offset);
  return {static_cast<int64_t>(where.line - 1), static_cast<int64_t>(character)};
}

size_t offsetOfLine(const nFix::tLineTable& lines, int32_t line, int32_t column) {
  const size_t index = clampedLine(lines, line);
  const size_t start = lines.lineStart(index);
  if (line < 1) return start;
  // For a line whose text spans bytes 40 to 45, column 3 gives 42, column 0 gives 40 and column 99
  // gives 45.
  const size_t bytes = column < 1 ? 0 : static_cast<size_t>(column - 1);
  return std::min(start + bytes, lines.textEnd(index));
}

size_t textEndOfLine(const nFix::tLineTable& lines, int32_t line) {
  return lines.textEnd(clampedLine(lines, line));
}

bool offsetOfClient(const nFix::tLineTable& lines, const tClientPosition& position,
                    tPositionEncoding encoding, size_t& offset) {
  // Negative values are refused first, since the casts below would turn them into huge unsigned
  // ones.
  if (position.line < 0 || position.character < 0 ||
      static_cast<uint64_t>(position.line) >= lines.lineCount())
    return false;
  const size_t line = static_cast<size_t>(position.line) + 1;
  const size_t character = static_cast<size_t>(position.character);
  if (encoding == tPositionEncoding::kUtf16) {
    offset = lines.offsetOfUtf16Column(line, character);
    return true;
  }
  const size_t start = lines.lineStart(line);
  // The character is limited before it is added, so a huge one cannot overflow the sum.
  offset = start + std::min(character, lines.textEnd(line) - start);
  return true;
}

tRangeText rangeText(const nFix::tLineTable& lines, size_t start, size_t end,
                     tPositionEncoding encoding) {
  const tClientPosition from = clientPosition(lines, start, encoding);
  const tClientPosition to = clientPosition(lines, end, encoding);
  tRangeText range = {};
  // Numbers only: nothing here needs escaping.
  const int length = std::snprintf(
      range.bytes, sizeof range.bytes,
      "{\"start\":{\"line\":%lld,\"character\":%lld},\"end\":{\"line\":%lld,\"character\":%lld}}",
      static_cast<long long>(from.line), static_cast<long long>(from.character),
      static_cast<long long>(to.line), static_cast<long long>(to.character));
  // The fixed text is 61 characters and the numbers take at most 80, so with the closing zero all
  // fits in kRoom and snprintf's count is the length written.
  range.length = static_cast<size_t>(length);
  return range;
}

void writeRange(std::string& text, const nFix::tLineTable& lines, size_t start, size_t end,
                tPositionEncoding encoding) {
  // The temporary range lives until this statement ends, so the view into its buffer holds while
  // it is appended.
  text += rangeText(lines, start, end, encoding).view();
}

}  // namespace nLsp
}  // namespace nQVIni
