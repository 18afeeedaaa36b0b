#include "tools/qvini/lsp/lspMessageId.h"

#include <cstring>

#include "tools/qvini/lsp/lspHexDigit.h"

namespace nQVIni {
namespace nLsp {

namespace {

constexpr const char kIdKey[] = "id";
constexpr size_t kIdKeyLength = sizeof kIdKey - 1;
constexpr const char kNullText[] = "null";
// The UTF-8 mark that the parser skips at a body's start.
constexpr const char kMark[] = "\xEF\xBB\xBF";
constexpr size_t kMarkLength = sizeof kMark - 1;
// A \u escape's four hexadecimal digits.
constexpr int kEscapeDigits = 4;
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;
// The magnitude of the least 64-bit integer, which no positive one reaches.
constexpr uint64_t kLeastIntegerMagnitude = uint64_t{1} << 63;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The escapes of a JSON string other than \u.
bool isShortEscape(char c) { return std::strchr("\"\\/bfnrt", c) != nullptr && c != '\0'; }

}  // namespace

void tMessageIdScanner::feed(const char* bytes, size_t count) noexcept {
  for (size_t i = 0; i < count && _state != tState::kDone; ++i) {
    // A string inside a value, a document's text for one, says nothing
    // until its quote or a backslash: passed over at the speed of a search.
    if (_state == tState::kNestedString) {
      size_t end = i;
      while (end < count && bytes[end] != '"' && bytes[end] != '\\') ++end;
      _at += end - i;
      i = end;
      if (i == count) break;
    }
    step(bytes[i]);
    ++_at;
  }
}

void tMessageIdScanner::step(char c) noexcept {
  switch (_state) {
    case tState::kStart:
      if (_at < kMarkLength && c == kMark[_at]) return;
      if (c == '{') {
        _state = tState::kBeforeKey;
      } else if (!isSpace(c)) {
        _state = tState::kDone;  // not an object: no id
      }
      return;
    case tState::kBeforeKey:
      if (c == '"') {
        _state = tState::kKey;
        _keyMatched = 0;
        _keyMatches = true;
      } else if (!isSpace(c)) {
        _state = tState::kDone;  // '}', or no JSON
      }
      return;
    case tState::kKey:
      if (c == '"') {
        _isIdKey = _keyMatches && _keyMatched == kIdKeyLength;
        _state = tState::kAfterKey;
      } else if (c == '\\') {
        _state = tState::kKeyEscape;
      } else {
        keyUnit(static_cast<unsigned char>(c));
      }
      return;
    case tState::kKeyEscape:
      if (c == 'u') {
        _hexUnit = 0;
        _hexDigits = 0;
        _state = tState::kKeyHex;
      } else {
        // None of the short escapes stands for a letter of "id".
        _keyMatches = false;
        _state = tState::kKey;
      }
      return;
    case tState::kKeyHex:
      _hexUnit =
          _hexUnit * kHexBase + static_cast<uint32_t>(hexDigitValue(c) < 0 ? 0 : hexDigitValue(c));
      if (++_hexDigits == kEscapeDigits) {
        keyUnit(_hexUnit);
        _state = tState::kKey;
      }
      return;
    case tState::kAfterKey:
      if (c == ':') {
        _state = tState::kBeforeValue;
      } else if (!isSpace(c)) {
        _state = tState::kDone;
      }
      return;
    case tState::kBeforeValue:
      if (!isSpace(c)) startValue(c);
      return;
    case tState::kString:
      if (_isIdKey && _valueLength < kKeptLimit) _value[_valueLength] = c;
      ++_valueLength;
      if (c == '"') {
        endValue();
      } else if (c == '\\') {
        _state = tState::kStringEscape;
      } else if (static_cast<unsigned char>(c) < ' ') {
        _valueBad = true;  // a control character is written escaped
      }
      return;
    case tState::kStringEscape:
      if (_isIdKey && _valueLength < kKeptLimit) _value[_valueLength] = c;
      ++_valueLength;
      if (c == 'u') {
        _hexDigits = 0;
        _state = tState::kStringHex;
        return;
      }
      if (!isShortEscape(c)) _valueBad = true;
      _state = tState::kString;
      return;
    case tState::kStringHex:
      if (_isIdKey && _valueLength < kKeptLimit) _value[_valueLength] = c;
      ++_valueLength;
      if (hexDigitValue(c) < 0) _valueBad = true;
      if (++_hexDigits == kEscapeDigits) _state = tState::kString;
      return;
    case tState::kNested:
      if (c == '"') {
        _state = tState::kNestedString;
      } else if (c == '{' || c == '[') {
        ++_nesting;
      } else if ((c == '}' || c == ']') && --_nesting == 0) {
        endValue();
      }
      return;
    case tState::kNestedString:
      if (c == '"') {
        _state = tState::kNested;
      } else if (c == '\\') {
        _state = tState::kNestedEscape;
      }
      return;
    case tState::kNestedEscape:
      _state = tState::kNestedString;
      return;
    case tState::kScalar:
      if (isSpace(c) || c == ',' || c == '}' || c == ']') {
        endValue();
        step(c);
        return;
      }
      scalarByte(c);
      return;
    case tState::kAfterValue:
      if (c == ',') {
        _state = tState::kBeforeKey;
      } else if (!isSpace(c)) {
        _state = tState::kDone;  // '}': the object ends
      }
      return;
    case tState::kDone:
      return;
  }
}

void tMessageIdScanner::keyUnit(uint32_t unit) noexcept {
  if (_keyMatches && _keyMatched < kIdKeyLength &&
      unit == static_cast<unsigned char>(kIdKey[_keyMatched])) {
    ++_keyMatched;
  } else {
    _keyMatches = false;
  }
}

void tMessageIdScanner::startValue(char c) noexcept {
  _valueStart = _at;
  _valueBad = false;
  _valueLength = 0;
  if (_isIdKey) _value[0] = c;
  _valueLength = 1;
  if (c == '"') {
    _state = tState::kString;
  } else if (c == '{' || c == '[') {
    _nesting = 1;
    _valueBad = true;  // an object or an array is no id
    _state = tState::kNested;
  } else {
    _negative = false;
    _digits = 0;
    _leadingZero = false;
    _magnitude = 0;
    _overflow = false;
    _valueLength = 0;
    scalarByte(c);
    _state = tState::kScalar;
  }
}

void tMessageIdScanner::scalarByte(char c) noexcept {
  if (_isIdKey && _valueLength < kKeptLimit) _value[_valueLength] = c;
  ++_valueLength;
  if (c == '-' && _valueLength == 1) {
    _negative = true;
    return;
  }
  if (c < '0' || c > '9') {
    _valueBad = true;  // a fraction, an exponent, a literal: no integer
    return;
  }
  if (_digits == 0 && c == '0') _leadingZero = true;
  ++_digits;
  const uint64_t digit = static_cast<uint64_t>(c - '0');
  if (_magnitude > (UINT64_MAX - digit) / kDecimalBase) _overflow = true;
  _magnitude = _magnitude * kDecimalBase + digit;
}

// As the parser reads a number: an integer within 64 bits, signed or not;
// beyond them it is a floating-point number, which is no id.
bool tMessageIdScanner::integerIsValid() const noexcept {
  if (_digits == 0 || (_leadingZero && _digits > 1) || _overflow) return false;
  return !_negative || _magnitude <= kLeastIntegerMagnitude;
}

void tMessageIdScanner::endValue() noexcept {
  const bool isScalar = _state == tState::kScalar;
  _state = tState::kAfterValue;
  if (!_isIdKey) return;
  const bool valid = !_valueBad && (!isScalar || integerIsValid());
  _kind = valid ? tIdKind::kValid : tIdKind::kInvalid;
  _idStart = _valueStart;
  // A scalar ends at the byte after it, a string or a nesting at its last.
  _idEnd = isScalar ? _at : _at + 1;
  _keptLength = _valueLength <= kKeptLimit ? _valueLength : 0;
  std::memcpy(_kept, _value, _keptLength);
}

tAnswerId tMessageIdScanner::answerIdIn(std::string_view body) const noexcept {
  if (_kind == tIdKind::kNone) return {true, kNullText};
  if (_kind == tIdKind::kInvalid || _idEnd > body.size()) return {false, kNullText};
  return {false, body.substr(_idStart, _idEnd - _idStart)};
}

tAnswerId tMessageIdScanner::answerIdKept() const noexcept {
  if (_kind == tIdKind::kNone) return {true, kNullText};
  if (_kind == tIdKind::kInvalid || _keptLength == 0) return {false, kNullText};
  return {false, std::string_view(_kept, _keptLength)};
}

}  // namespace nLsp
}  // namespace nQVIni
