#include "tools/qvini/text/utf16Bytes.h"

#include <cstdint>
#include <cstdio>

namespace nQVIni {
namespace nFix {

namespace {

// The largest code unit of ASCII, and the surrogates that pair up to one
// character beyond the first plane.
constexpr uint32_t kLastAscii = 0x7F;
constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;
constexpr uint32_t kSurrogateEnd = 0xE000;
constexpr uint32_t kSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;

std::string codePointText(uint32_t character) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
  return text;
}

}  // namespace

tSingleBytes utf16AsSingleBytes(std::string_view bytes) {
  tSingleBytes result;
  if (bytes.size() % 2 != 0) {
    result.whyNot = "the file has an odd number of bytes, so it is not whole UTF-16 text";
    return result;
  }
  // The high bytes are those that are NUL more often.
  size_t evenNuls = 0;
  size_t oddNuls = 0;
  for (size_t at = 0; at < bytes.size(); ++at)
    if (bytes[at] == '\0') ++(at % 2 == 0 ? evenNuls : oddNuls);
  result.bigEndian = evenNuls > oddNuls;
  const size_t high = result.bigEndian ? 0 : 1;
  // Where a character stands, as an editor of the UTF-16 text counts it.
  size_t line = 1;
  size_t column = 1;
  bool afterCr = false;
  result.bytes.reserve(bytes.size() / 2);
  for (size_t at = 0; at < bytes.size(); at += 2) {
    const uint32_t unit = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + high])) << 8 |
                          static_cast<unsigned char>(bytes[at + 1 - high]);
    if (unit == 0 || unit > kLastAscii) {
      uint32_t character = unit;
      if (unit >= kHighSurrogate && unit < kLowSurrogate && at + 3 < bytes.size()) {
        const uint32_t next =
            static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2 + high])) << 8 |
            static_cast<unsigned char>(bytes[at + 3 - high]);
        if (next >= kLowSurrogate && next < kSurrogateEnd)
          character =
              kSupplementary + ((unit - kHighSurrogate) << kSurrogateBits) + (next - kLowSurrogate);
      }
      result.bytes.clear();
      result.whyNot = "the character " + codePointText(character) + " at line " +
                      std::to_string(line) + ", column " + std::to_string(column) +
                      " of the text (byte " + std::to_string(at) + ") is " +
                      (unit == 0 ? "a NUL, which the loader would read as a line end"
                                 : "not ASCII, and no single byte stands for it in every code "
                                   "page") +
                      ": save the file as UTF-8 or ANSI in the editor that wrote it";
      return result;
    }
    const char c = static_cast<char>(unit);
    result.bytes += c;
    // A line ends at LF, CR LF or a lone CR.
    if (c == '\n' && afterCr) {
      afterCr = false;
      continue;
    }
    afterCr = c == '\r';
    if (c == '\n' || c == '\r') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  result.done = true;
  return result;
}

}  // namespace nFix
}  // namespace nQVIni
