#include "tools/qvini/jsonBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace nQVIni {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A character that JSON writes as it is, as nlohmann does: the common case,
// written without a copy.
bool isPlain(char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; }

// The valid UTF-8 text from `begin` to `end` through nlohmann, without its quotes.
void writeUtf8(std::ostream& out, const char* begin, const char* end) {
  if (begin == end) return;
  const std::string quoted = tJson(std::string(begin, end)).dump(-1, ' ', false);
  out.write(quoted.data() + 1, static_cast<std::streamsize>(quoted.size() - 2));
}

}  // namespace

size_t utf8CharacterLength(const char* text, size_t remaining) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  if (remaining == 0) return 0;
  if (p[0] < 0x80) return 1;
  // The second byte's range depends on the first, so that each character
  // has one form only; the bytes after it are plain continuations.
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (p[0] >= 0xC2 && p[0] <= 0xDF) {
    length = 2;
  } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
    length = 3;
    if (p[0] == 0xE0) low = 0xA0;   // no overlong form
    if (p[0] == 0xED) high = 0x9F;  // no surrogate
  } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
    length = 4;
    if (p[0] == 0xF0) low = 0x90;   // no overlong form
    if (p[0] == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (remaining < length || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!isContinuation(p[i])) return 0;
  return length;
}

void writeJsonText(std::ostream& out, const char* text, size_t length) {
  out << '"';
  if (std::all_of(text, text + length, isPlain)) {
    out.write(text, static_cast<std::streamsize>(length));
    out << '"';
    return;
  }
  const char* run = text;  // the start of the valid text not yet written
  for (size_t at = 0; at < length;) {
    const size_t character = static_cast<unsigned char>(text[at]) < 0x80
                                 ? 1
                                 : utf8CharacterLength(text + at, length - at);
    if (character > 0) {
      at += character;
      continue;
    }
    writeUtf8(out, run, text + at);
    char escaped[7];
    std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(text[at]));
    out << escaped;
    run = text + ++at;
  }
  writeUtf8(out, run, text + length);
  out << '"';
}

void writeJsonText(std::ostream& out, const std::string& text) {
  writeJsonText(out, text.data(), text.size());
}

void writeJsonTextOrNull(std::ostream& out, const char* text) {
  if (text)
    writeJsonText(out, text, std::strlen(text));
  else
    out << "null";
}

void writeJsonValue(std::ostream& out, const tJson& value) { out << value.dump(-1, ' ', false); }

tJsonObjectWriter::tJsonObjectWriter(std::ostream& out) : _out(out) { _out << '{'; }

std::ostream& tJsonObjectWriter::key(const char* name) {
  if (!_first) _out << ',';
  _first = false;
  writeJsonText(_out, name, std::strlen(name));
  return _out << ':';
}

void tJsonObjectWriter::close() { _out << '}'; }

}  // namespace nQVIni
