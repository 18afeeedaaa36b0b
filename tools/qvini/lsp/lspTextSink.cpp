#include "tools/qvini/lsp/lspTextSink.h"

#include <cstdio>
#include <cstring>
#include <ostream>

namespace nQVIni {
namespace nLsp {

namespace {

// The room of "\u00XX" and its end.
constexpr size_t kEscapeRoom = 8;
// The digits of the longest int64_t, its sign and its end.
constexpr size_t kNumberRoom = 24;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The length of the longest start of a UTF-8 character at `text`, as strict
// UTF-8 reads it (no overlong form, no surrogate, nothing past U+10FFFF),
// and whether it is the whole character. A byte that starts none is a start
// of one byte that is not whole.
size_t utf8Start(const unsigned char* text, size_t remaining, bool& whole) {
  const unsigned char lead = text[0];
  whole = true;
  if (lead < 0x80) return 1;
  size_t follow = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    follow = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    follow = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    follow = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    whole = false;
    return 1;
  }
  for (size_t i = 1; i <= follow; ++i) {
    const bool fits =
        i < remaining && text[i] >= (i == 1 ? low : 0x80) && text[i] <= (i == 1 ? high : 0xBF);
    if (!fits) {
      whole = false;
      return i;
    }
  }
  return follow + 1;
}

}  // namespace

void tTextSink::append(std::string_view text) {
  _size += text.size();
  if (!_out) return;
  while (!text.empty()) {
    if (_used == kBufferSize) flush();
    const size_t part = std::min(text.size(), kBufferSize - _used);
    std::memcpy(_buffer + _used, text.data(), part);
    _used += part;
    text.remove_prefix(part);
  }
}

void tTextSink::append(char c) { append(std::string_view(&c, 1)); }

void tTextSink::appendNumber(int64_t number) {
  char digits[kNumberRoom];
  const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(number));
  append(std::string_view(digits, static_cast<size_t>(length)));
}

void tTextSink::appendJsonString(std::string_view text) {
  append('"');
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t plain = 0;  // the start of the bytes not yet appended, which need no escape
  for (size_t i = 0; i < text.size();) {
    bool whole = true;
    const size_t length = utf8Start(bytes + i, text.size() - i, whole);
    const unsigned char c = bytes[i];
    const bool escaped = whole && length == 1 && (c < 0x20 || c == '"' || c == '\\');
    if (whole && !escaped) {
      i += length;
      continue;
    }
    append(text.substr(plain, i - plain));
    if (!whole) {
      // One replacement for the broken sequence; the byte that broke it
      // starts the next.
      append(std::string_view(kReplacement, sizeof kReplacement - 1));
    } else {
      char escape[kEscapeRoom];
      const char* shorthand = nullptr;
      switch (c) {
        case '\b':
          shorthand = "\\b";
          break;
        case '\t':
          shorthand = "\\t";
          break;
        case '\n':
          shorthand = "\\n";
          break;
        case '\f':
          shorthand = "\\f";
          break;
        case '\r':
          shorthand = "\\r";
          break;
        case '"':
          shorthand = "\\\"";
          break;
        case '\\':
          shorthand = "\\\\";
          break;
        default:
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          shorthand = escape;
      }
      append(std::string_view(shorthand));
    }
    i += length;
    plain = i;
  }
  append(text.substr(plain));
  append('"');
}

bool tTextSink::flush() {
  if (!_out) return true;
  _out->write(_buffer, static_cast<std::streamsize>(_used));
  _used = 0;
  return static_cast<bool>(*_out);
}

}  // namespace nLsp
}  // namespace nQVIni
