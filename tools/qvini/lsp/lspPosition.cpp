#include "tools/qvini/lsp/lspPosition.h"

#include <algorithm>

namespace nQVIni {
namespace nLsp {

namespace {

// The units of `bytes` of UTF-8: one per character, two for a character
// beyond the Basic Multilingual Plane in UTF-16. A byte that is not UTF-8
// (the client's text always is) counts as a character of its own.
int64_t unitsOf(std::string_view bytes, tPositionEncoding encoding) {
  if (encoding == tPositionEncoding::kUtf8) return static_cast<int64_t>(bytes.size());
  int64_t units = 0;
  for (const char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character starts here
    if (byte >= 0xF0) ++units;           // four bytes: a surrogate pair
  }
  return units;
}

size_t indexOf(const tLineTable& lines, int32_t line) {
  if (line < 1) return 0;
  return std::min(static_cast<size_t>(line - 1), lines.count() - 1);
}

}  // namespace

const char* encodingName(tPositionEncoding encoding) {
  return encoding == tPositionEncoding::kUtf8 ? "utf-8" : "utf-16";
}

tLineTable::tLineTable(std::string_view text) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    _lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  _lines.push_back(text.substr(start));
}

tPosition positionOf(const tLineTable& lines, int32_t line, int32_t column,
                     tPositionEncoding encoding) {
  if (line < 1) return {0, 0};
  const size_t index = indexOf(lines, line);
  const std::string_view text = lines.line(index);
  const size_t bytes = column < 1 ? 0 : std::min(static_cast<size_t>(column - 1), text.size());
  return {static_cast<int64_t>(index), unitsOf(text.substr(0, bytes), encoding)};
}

tPosition lineEndOf(const tLineTable& lines, int32_t line, tPositionEncoding encoding) {
  const size_t index = indexOf(lines, line);
  return {static_cast<int64_t>(index), unitsOf(lines.line(index), encoding)};
}

}  // namespace nLsp
}  // namespace nQVIni
