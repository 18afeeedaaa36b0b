#include "host/optionNumbers.h"

#include <cctype>

namespace nQVHost {

namespace {

// The digits from text[at] to the end; false when there are none, when one
// is not a digit of the base, or when the number exceeds 64 bits.
bool parseMagnitude(const std::string& text, std::size_t at, uint64_t& magnitude) {
  unsigned base = 10;
  if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  if (at >= text.size()) return false;
  magnitude = 0;
  for (; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    unsigned digit;
    if (std::isdigit(c)) {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(c)) {
      digit = static_cast<unsigned>(std::tolower(c) - 'a' + 10);
    } else {
      return false;
    }
    if (magnitude > (UINT64_MAX - digit) / base) return false;
    magnitude = magnitude * base + digit;
  }
  return true;
}

}  // namespace

bool parseUnsigned(const std::string& text, uint64_t maximum, uint64_t& value) {
  uint64_t magnitude = 0;
  if (!parseMagnitude(text, 0, magnitude) || magnitude > maximum) return false;
  value = magnitude;
  return true;
}

bool parseSigned(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value) {
  const bool hasSign = !text.empty() && (text[0] == '-' || text[0] == '+');
  const bool negative = hasSign && text[0] == '-';
  uint64_t magnitude = 0;
  if (!parseMagnitude(text, hasSign ? 1 : 0, magnitude)) return false;
  // -2^63 is the one magnitude that fits only with its sign.
  const uint64_t kLargestNegative = uint64_t(1) << 63;
  if (magnitude > (negative ? kLargestNegative : uint64_t(INT64_MAX))) return false;
  const int64_t number =
      negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  if (number < minimum || number > maximum) return false;
  value = number;
  return true;
}

}  // namespace nQVHost
