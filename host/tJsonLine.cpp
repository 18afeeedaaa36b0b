#include "host/tJsonLine.h"

#include <cstdio>

namespace nQVHost {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence that starts at text[at], or 0 when none
// does: the longest valid prefix decides where the next one starts.
std::size_t sequenceLength(const std::string& text, std::size_t at, std::size_t& broken) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    broken = 1;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::size_t position = at + i;
    const unsigned char next =
        position < text.size() ? static_cast<unsigned char>(text[position]) : 0;
    const unsigned char min = i == 1 ? low : 0x80;
    const unsigned char max = i == 1 ? high : 0xBF;
    if (position >= text.size() || next < min || next > max) {
      broken = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (std::size_t at = 0; at < text.size();) {
    std::size_t broken = 0;
    const std::size_t length = sequenceLength(text, at, broken);
    if (length == 0) {
      quoted += kReplacement;
      at += broken;
      continue;
    }
    if (length > 1) {
      quoted.append(text, at, length);
      at += length;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[at++]);
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          quoted += escaped;
        } else {
          quoted += static_cast<char>(c);
        }
    }
  }
  quoted += '"';
  return quoted;
}

void tJsonLine::separate() {
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (!_first[_depth]) _text += ',';
  _first[_depth] = false;
}

tJsonLine& tJsonLine::open(char bracket) {
  separate();
  _text += bracket;
  if (_depth + 1 < kMaxDepth) ++_depth;
  _first[_depth] = true;
  return *this;
}

tJsonLine& tJsonLine::close(char bracket) {
  _text += bracket;
  if (_depth > 0) --_depth;
  return *this;
}

tJsonLine& tJsonLine::key(const char* name) {
  separate();
  _text += jsonString(name);
  _text += ':';
  _afterKey = true;
  return *this;
}

tJsonLine& tJsonLine::string(const std::string& text) {
  separate();
  _text += jsonString(text);
  return *this;
}

tJsonLine& tJsonLine::textOrNull(const char* text) {
  return text == nullptr ? null() : string(text);
}

tJsonLine& tJsonLine::number(int64_t value) {
  separate();
  _text += std::to_string(value);
  return *this;
}

tJsonLine& tJsonLine::null() {
  separate();
  _text += "null";
  return *this;
}

}  // namespace nQVHost
