#include "tools/qvini/lsp/lspLongStrings.h"

#include <cstdint>
#include <utility>

#include "tools/qvini/jsonBytes.h"
#include "tools/qvini/lsp/lspHexDigit.h"

namespace nQVIni {
namespace nLsp {

namespace {

constexpr size_t kNoEnd = static_cast<size_t>(-1);
// The bytes a \u escape takes after its backslash: the u and four digits.
constexpr size_t kEscapeLength = 5;
// UTF-16's surrogates, which a \u escape may give only as a high one and
// then a low one.
constexpr uint32_t kHighFirst = 0xD800;
constexpr uint32_t kLowFirst = 0xDC00;
constexpr uint32_t kLowEnd = 0xE000;
constexpr uint32_t kSurrogateBits = 10;
constexpr uint32_t kAstralFirst = 0x10000;
// Below these a code point takes one, two or three bytes of UTF-8.
constexpr uint32_t kOneByteEnd = 0x80;
constexpr uint32_t kTwoByteEnd = 0x800;
constexpr uint32_t kThreeByteEnd = 0x10000;
// The marks and payloads of UTF-8's bytes.
constexpr uint32_t kTwoByteMark = 0xC0;
constexpr uint32_t kThreeByteMark = 0xE0;
constexpr uint32_t kFourByteMark = 0xF0;
constexpr uint32_t kTrailMark = 0x80;
constexpr uint32_t kTrailBits = 6;
constexpr uint32_t kTrailPayload = 0x3F;
// A byte below this is a control character, which a JSON string escapes.
constexpr unsigned char kFirstPlain = 0x20;
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned kHexBase = 16;

// Where the string whose contents begin at `start` ends: its closing
// quote, the first one after an even run of backslashes.
size_t stringEnd(const std::string& body, size_t start) {
  size_t from = start;
  for (;;) {
    const size_t quote = body.find('"', from);
    if (quote == std::string::npos) return kNoEnd;
    size_t backslashes = 0;
    while (quote - backslashes > start && body[quote - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return quote;
    from = quote + 1;
  }
}

// The four hex digits of a \u escape whose u stands at `at`.
bool escapedUnit(const std::string& body, size_t at, size_t end, uint32_t& unit) {
  if (end - at < kEscapeLength || body[at] != 'u') return false;
  unit = 0;
  for (size_t i = 1; i < kEscapeLength; ++i) {
    const int digit = hexDigitValue(body[at + i]);
    if (digit < 0) return false;
    unit = unit * kHexBase + static_cast<uint32_t>(digit);
  }
  return true;
}

void appendUtf8(std::string& text, uint32_t point) {
  const auto byte = [&](uint32_t value) { text += static_cast<char>(value); };
  if (point < kOneByteEnd) {
    byte(point);
  } else if (point < kTwoByteEnd) {
    byte(kTwoByteMark | (point >> kTrailBits));
    byte(kTrailMark | (point & kTrailPayload));
  } else if (point < kThreeByteEnd) {
    byte(kThreeByteMark | (point >> (2 * kTrailBits)));
    byte(kTrailMark | ((point >> kTrailBits) & kTrailPayload));
    byte(kTrailMark | (point & kTrailPayload));
  } else {
    byte(kFourByteMark | (point >> (3 * kTrailBits)));
    byte(kTrailMark | ((point >> (2 * kTrailBits)) & kTrailPayload));
    byte(kTrailMark | ((point >> kTrailBits) & kTrailPayload));
    byte(kTrailMark | (point & kTrailPayload));
  }
}

// The escape whose backslash stands at `at`, appended; its length, 0 when
// it is none.
size_t readEscape(const std::string& body, size_t at, size_t end, std::string& text) {
  switch (body[at + 1]) {
    case '"':
    case '\\':
    case '/':
      text += body[at + 1];
      return 2;
    case 'b':
      text += '\b';
      return 2;
    case 'f':
      text += '\f';
      return 2;
    case 'n':
      text += '\n';
      return 2;
    case 'r':
      text += '\r';
      return 2;
    case 't':
      text += '\t';
      return 2;
    default:
      break;
  }
  uint32_t unit = 0;
  if (!escapedUnit(body, at + 1, end, unit) || (unit >= kLowFirst && unit < kLowEnd)) return 0;
  if (unit < kHighFirst || unit >= kLowEnd) {
    appendUtf8(text, unit);
    return 1 + kEscapeLength;
  }
  // A high surrogate: its low one follows, escaped too.
  const size_t next = at + 1 + kEscapeLength;
  uint32_t low = 0;
  if (end - next < 1 + kEscapeLength || body[next] != '\\' ||
      !escapedUnit(body, next + 1, end, low) || low < kLowFirst || low >= kLowEnd)
    return 0;
  appendUtf8(text, kAstralFirst + ((unit - kHighFirst) << kSurrogateBits) + (low - kLowFirst));
  return 2 * (1 + kEscapeLength);
}

// The contents from `start` to the closing quote at `end`, as the string
// they spell; false when they spell none.
bool decode(const std::string& body, size_t start, size_t end, std::string& text) {
  text.reserve(end - start);
  size_t at = start;
  while (at < end) {
    // A run of plain ASCII, copied whole.
    size_t run = at;
    while (run < end) {
      const auto c = static_cast<unsigned char>(body[run]);
      if (c < kFirstPlain || c >= kFirstNonAscii || c == '\\') break;
      ++run;
    }
    text.append(body, at, run - at);
    at = run;
    if (at == end) break;
    const auto c = static_cast<unsigned char>(body[at]);
    if (c < kFirstPlain) return false;
    const size_t length = c == '\\' ? readEscape(body, at, end, text)
                                    : utf8CharacterLength(body.data() + at, end - at);
    if (length == 0) return false;
    if (c != '\\') text.append(body, at, length);
    at += length;
  }
  return true;
}

}  // namespace

bool tLongStrings::cut(const std::string& body, std::string& skeleton) {
  skeleton.clear();
  size_t copied = 0;  // of the body, to the skeleton
  size_t ordinal = 0;
  size_t at = 0;
  // Outside a string a JSON text holds no quote but the one that opens the
  // next: strings are found by their quotes alone. Past a text that is no
  // JSON the parser stops before it meets what was cut.
  for (;;) {
    const size_t quote = body.find('"', at);
    if (quote == std::string::npos) break;
    const size_t start = quote + 1;
    const size_t end = stringEnd(body, start);
    if (end == kNoEnd) break;
    if (end - start >= kLongString) {
      std::string text;
      if (!decode(body, start, end, text)) return false;
      if (_cuts.empty()) skeleton.reserve(body.size() - (end - start));
      skeleton.append(body, copied, start - copied);
      copied = end;
      _cuts.push_back({ordinal, std::move(text)});
    }
    ++ordinal;
    at = end + 1;
  }
  if (!_cuts.empty()) skeleton.append(body, copied, std::string::npos);
  return true;
}

void tLongStrings::restore(std::string& text) {
  if (_next < _cuts.size() && _cuts[_next].ordinal == _ordinal) {
    text.swap(_cuts[_next].text);
    // What the parser held is dropped with the rest.
    ++_next;
  }
  ++_ordinal;
}

}  // namespace nLsp
}  // namespace nQVIni
