#include "tools/qvini/fix/diskOffsets.h"

#include <algorithm>

namespace nQVIni {
namespace nFix {

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The start of the line that holds `at` in `text`, counting a CR LF as one end.
size_t lineStartOf(std::string_view text, size_t at) {
  while (at > 0 && !isLineEnd(text[at - 1])) --at;
  return at;
}

size_t textEndOf(std::string_view text, size_t at) {
  while (at < text.size() && !isLineEnd(text[at])) ++at;
  return at;
}

// One past the line end that begins at `at`.
size_t pastLineEnd(std::string_view text, size_t at) {
  if (at < text.size() && text[at] == '\r') ++at;
  if (at < text.size() && text[at] == '\n') ++at;
  return at;
}

}  // namespace

tDiskOffsets::tDiskOffsets(std::string_view disk, const tEditSet& edits)
    : _disk(disk), _edits(edits) {
  _fixedStarts.reserve(edits.edits().size());
  // How much longer the fixed bytes are before each edit (wraps as size_t
  // when shorter, and comes out right all the same).
  size_t grown = 0;
  for (const tEdit& edit : edits.edits()) {
    _fixedStarts.push_back(edit.start + grown);
    grown += edit.bytes.size() - edit.length;
  }
}

size_t tDiskOffsets::diskOffset(size_t offset) const {
  const auto after = std::upper_bound(_fixedStarts.begin(), _fixedStarts.end(), offset);
  if (after == _fixedStarts.begin()) return std::min(offset, _disk.size());
  const size_t index = static_cast<size_t>(after - _fixedStarts.begin()) - 1;
  const tEdit& edit = _edits.edits()[index];
  const size_t within = offset - _fixedStarts[index];
  if (within < edit.bytes.size()) return writtenOffset(edit, within);
  return std::min(edit.end() + (within - edit.bytes.size()), _disk.size());
}

size_t tDiskOffsets::writtenOffset(const tEdit& edit, size_t within) const {
  const std::string_view written(edit.bytes);
  const size_t start = lineStartOf(written, within);
  const size_t column = within - start;
  const std::string_view text = written.substr(start, textEndOf(written, start) - start);
  // A whole line that a fix moved stands as it is in the bytes another
  // edit (or this one) replaces.
  if (!text.empty()) {
    for (const tEdit& source : _edits.edits()) {
      const std::string_view replaced = _disk.substr(source.start, source.length);
      for (size_t at = replaced.find(text); at != std::string_view::npos;
           at = replaced.find(text, at + 1)) {
        const size_t disk = source.start + at;
        const bool wholeLine =
            (disk == 0 || isLineEnd(_disk[disk - 1])) &&
            (disk + text.size() == _disk.size() || isLineEnd(_disk[disk + text.size()]));
        if (wholeLine) return disk + column;
      }
    }
  }
  // Else the line of the replaced bytes with its number within the edit.
  size_t lines = 0;
  for (size_t i = 0; i < start; i = pastLineEnd(written, textEndOf(written, i))) ++lines;
  size_t line = edit.start;
  const size_t end = std::min(edit.end(), _disk.size());
  for (size_t n = 0; n < lines; ++n) {
    const size_t next = pastLineEnd(_disk, textEndOf(_disk, line));
    if (next >= end) break;
    line = next;
  }
  return std::min(line + column, textEndOf(_disk, line));
}

}  // namespace nFix
}  // namespace nQVIni
