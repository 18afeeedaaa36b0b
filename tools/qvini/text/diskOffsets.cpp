#include "tools/qvini/text/diskOffsets.h"

#include <algorithm>

namespace nQVIni {
namespace nFix {

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

size_t textEndOf(std::string_view text, size_t at) {
  while (at < text.size() && !isLineEnd(text[at])) ++at;
  return at;
}

// One past the line end that begins at `at`, a CR LF counted as one.
size_t pastLineEnd(std::string_view text, size_t at) {
  if (at < text.size() && text[at] == '\r') ++at;
  if (at < text.size() && text[at] == '\n') ++at;
  return at;
}

// Where each line of text[from, to) begins.
std::vector<size_t> lineStarts(std::string_view text, size_t from, size_t to) {
  std::vector<size_t> starts = {from};
  for (size_t at = pastLineEnd(text, textEndOf(text, from)); at < to;
       at = pastLineEnd(text, textEndOf(text, at)))
    starts.push_back(at);
  return starts;
}

}  // namespace

tDiskOffsets::tDiskOffsets(std::string_view disk, const tEditSet& edits)
    : _disk(disk), _edits(edits), _written(edits.edits().size()) {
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
  if (within < edit.bytes.size()) return writtenOffset(index, within);
  return std::min(edit.end() + (within - edit.bytes.size()), _disk.size());
}

size_t tDiskOffsets::replacedLine(std::string_view text) const {
  if (!_replacedLinesMade) {
    _replacedLinesMade = true;
    for (const tEdit& edit : _edits.edits()) {
      const size_t end = std::min(edit.end(), _disk.size());
      if (edit.length == 0) continue;
      // Only lines that begin and end within the span, which a fix took away whole.
      for (const size_t start : lineStarts(_disk, edit.start, end)) {
        const size_t textEnd = textEndOf(_disk, start);
        const bool whole = (start == 0 || isLineEnd(_disk[start - 1])) &&
                           (textEnd < end || textEnd == _disk.size());
        if (whole && textEnd > start)
          _replacedLines.emplace(_disk.substr(start, textEnd - start), start);
      }
    }
  }
  const auto found = _replacedLines.find(text);
  return found == _replacedLines.end() ? std::string_view::npos : found->second;
}

const tDiskOffsets::tWritten& tDiskOffsets::written(size_t index) const {
  tWritten& written = _written[index];
  if (written.made) return written;
  written.made = true;
  const tEdit& edit = _edits.edits()[index];
  const std::string_view bytes(edit.bytes);
  written.lines = lineStarts(bytes, 0, bytes.size());
  written.replacedLines = lineStarts(_disk, edit.start, std::min(edit.end(), _disk.size()));
  // Bytes inserted where nothing was replaced are lines that a fix moved
  // (a repeated section's lines, to the end of the first): each stretch of
  // them is found by its first line and runs as far as the bytes agree.
  if (edit.length > 0) return written;
  for (size_t at = 0; at < bytes.size();) {
    const size_t textEnd = textEndOf(bytes, at);
    const size_t from =
        textEnd > at ? replacedLine(bytes.substr(at, textEnd - at)) : std::string_view::npos;
    if (from == std::string_view::npos) {
      at = pastLineEnd(bytes, textEnd);
      continue;
    }
    size_t length = 0;
    while (at + length < bytes.size() && from + length < _disk.size() &&
           bytes[at + length] == _disk[from + length])
      ++length;
    written.moved.push_back({at, length, from});
    at += length;
  }
  return written;
}

size_t tDiskOffsets::writtenOffset(size_t index, size_t within) const {
  const tWritten& lines = written(index);
  const auto moved = std::upper_bound(
      lines.moved.begin(), lines.moved.end(), within,
      [](size_t offset, const tMoved& stretch) { return offset < stretch.within; });
  if (moved != lines.moved.begin() && within < std::prev(moved)->within + std::prev(moved)->length)
    return std::prev(moved)->disk + (within - std::prev(moved)->within);
  // The line of the replaced bytes with the same number within the edit.
  const size_t line =
      static_cast<size_t>(std::upper_bound(lines.lines.begin(), lines.lines.end(), within) -
                          lines.lines.begin()) -
      1;
  const size_t column = within - lines.lines[line];
  const size_t start = lines.replacedLines[std::min(line, lines.replacedLines.size() - 1)];
  return std::min(start + column, textEndOf(_disk, std::min(start, _disk.size())));
}

}  // namespace nFix
}  // namespace nQVIni
