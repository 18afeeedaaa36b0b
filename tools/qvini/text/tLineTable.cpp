#include "tools/qvini/text/tLineTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "ini/ini.h"

namespace nQVIni {
namespace nFix {

namespace {

// The UTF-8 character that begins `bytes`: its length in bytes and in UTF-16
// units, or 1 and 1 for a byte that begins no valid character.
struct tCharacter {
  size_t bytes;
  size_t units;
};

// Unicode's table of well-formed UTF-8: for each range of lead bytes the
// length and the range of the second byte (which leaves out overlong
// forms, surrogates and values above U+10FFFF); later bytes continue.
struct tLeadRule {
  unsigned char firstLead;
  unsigned char lastLead;
  unsigned char length;
  unsigned char lowSecond;
  unsigned char highSecond;
};
constexpr unsigned char kFirstContinuation = 0x80;  // also the first byte above ASCII
constexpr unsigned char kLastContinuation = 0xBF;
constexpr tLeadRule kLeadRules[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};
// UTF-16 needs a surrogate pair for the characters of four UTF-8 bytes.
constexpr size_t kPairLength = 4;

tCharacter character(std::string_view bytes) {
  const tCharacter single = {1, 1};
  const auto at = [&bytes](size_t index) { return static_cast<unsigned char>(bytes[index]); };
  const unsigned char lead = at(0);
  if (lead < kFirstContinuation) return single;
  for (const tLeadRule& rule : kLeadRules) {
    if (lead < rule.firstLead || lead > rule.lastLead) continue;
    if (bytes.size() < rule.length || at(1) < rule.lowSecond || at(1) > rule.highSecond)
      return single;
    for (size_t index = 2; index < rule.length; ++index)
      if (at(index) < kFirstContinuation || at(index) > kLastContinuation) return single;
    return {rule.length, rule.length == kPairLength ? size_t{2} : size_t{1}};
  }
  return single;
}

}  // namespace

tLineTable::tLineTable(std::string_view bytes) : _bytes(bytes), _contentStart(0) {
  unsigned char probe[iniByteOrderProbeSize] = {};
  const size_t probed = std::min(bytes.size(), sizeof probe);
  if (probed > 0) std::memcpy(probe, bytes.data(), probed);
  const long offset = iniContentOffset(probe, probed);
  // Marks of encodings the loader does not read are left as bytes.
  if (offset > 0) _contentStart = static_cast<size_t>(offset);
  _starts.push_back(_contentStart);
  for (size_t index = _contentStart; index < bytes.size(); ++index) {
    if (bytes[index] == '\n') {
      _starts.push_back(index + 1);
    } else if (bytes[index] == '\r') {
      if (index + 1 < bytes.size() && bytes[index + 1] == '\n') ++index;
      _starts.push_back(index + 1);
    }
  }
}

size_t tLineTable::lineStart(size_t line) const {
  assert(line >= 1 && line <= lineCount());
  return _starts[line - 1];
}

size_t tLineTable::lineEnd(size_t line) const {
  assert(line >= 1 && line <= lineCount());
  return line == lineCount() ? _bytes.size() : _starts[line];
}

size_t tLineTable::textEnd(size_t line) const {
  const size_t end = lineEnd(line);
  if (line == lineCount()) return end;
  // Every line but the last ends in LF, CR LF or CR.
  if (_bytes[end - 1] == '\n' && end - 1 > lineStart(line) && _bytes[end - 2] == '\r')
    return end - 2;
  return end - 1;
}

tPosition tLineTable::position(size_t offset) const {
  assert(offset <= _bytes.size());
  offset = std::max(offset, _contentStart);
  // The last line that begins at or before `offset`.
  const auto next = std::upper_bound(_starts.begin(), _starts.end(), offset);
  const size_t line = static_cast<size_t>(next - _starts.begin());
  return {line, offset - _starts[line - 1] + 1};
}

bool tLineTable::offsetOf(tPosition position, size_t& offset) const {
  if (position.line < 1 || position.line > lineCount() || position.column < 1) return false;
  const size_t start = lineStart(position.line);
  const size_t columns = lineEnd(position.line) - start + (position.line == lineCount() ? 1 : 0);
  if (position.column > columns) return false;
  offset = start + position.column - 1;
  return true;
}

size_t tLineTable::utf16Column(size_t offset) const {
  const tPosition where = position(offset);
  offset = std::max(offset, _contentStart);
  const size_t text = textEnd(where.line);
  size_t units = 0;
  size_t index = lineStart(where.line);
  while (index < std::min(offset, text)) {
    const tCharacter next = character(_bytes.substr(index, text - index));
    if (index + next.bytes > offset) break;  // within a character: its start
    index += next.bytes;
    units += next.units;
  }
  // A byte of the line end is a column after the text, one unit each.
  if (offset > text) units += offset - text;
  return units;
}

size_t tLineTable::offsetOfUtf16Column(size_t line, size_t column) const {
  const size_t text = textEnd(line);
  size_t units = 0;
  size_t index = lineStart(line);
  while (index < text) {
    const tCharacter next = character(_bytes.substr(index, text - index));
    if (units + next.units > column) break;
    index += next.bytes;
    units += next.units;
  }
  return index;
}

}  // namespace nFix
}  // namespace nQVIni
