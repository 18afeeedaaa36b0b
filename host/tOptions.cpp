/*
 * Sorts a command's arguments into flags and name-value pairs, then turns the stored text into
 * range-checked integers on request. The lookups read only what parse has stored, so it has to run
 * before them. When parse or a number lookup returns false, the reason is in _error; parseNumber
 * works without the class and reports failure by its result alone.
 */
#include "host/tOptions.h"

#include <cctype>

namespace nQVHost {

// value is written only on success, so a caller's default survives malformed or out-of-range text.
bool parseNumber(const std::string& text, bool allowSign, int64_t minimum, int64_t maximum,
                 int64_t& value) {
  std::size_t at = 0;
  bool negative = false;
  if (allowSign && at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  unsigned base = 10;
  // The prefix counts only when something follows it: "0x1F" switches to base 16, while "0x" stays
  // decimal and fails at the 'x'.
  if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  // Empty text and a lone sign end here; without this test they would read as zero.
  if (at >= text.size()) return false;
  // Magnitudes beyond 2^33 cannot fit any range asked for here; stopping
  // there keeps the arithmetic from overflowing.
  const uint64_t kMagnitudeLimit = uint64_t(1) << 33;
  uint64_t magnitude = 0;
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
    if (digit >= base) return false;
    magnitude = magnitude * base + digit;
    if (magnitude > kMagnitudeLimit) return false;
  }
  // The sign is applied in 64 bits, so "-0x80000000" becomes -2147483648 without overflow and
  // still fits a 32-bit minimum.
  const int64_t result =
      negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (result < minimum || result > maximum) return false;
  value = result;
  return true;
}

bool tOptions::parse(const std::vector<std::string>& arguments,
                     const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flagOptions) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (flagOptions.count(argument) != 0) {
      _flags.insert(argument);
    } else if (valueOptions.count(argument) != 0) {
      if (i + 1 >= arguments.size()) {
        _error = "option " + argument + " needs a value";
        return false;
      }
      // The next argument is taken as it stands, even when it looks like an option: "--upper
      // --lower" stores "--lower" as the value of --upper. A repeated option keeps its last value.
      _values[argument] = arguments[++i];
    } else {
      _error = "unknown option: " + argument;
      return false;
    }
  }
  return true;
}

bool tOptions::has(const std::string& option) const {
  return _flags.count(option) != 0 || _values.count(option) != 0;
}

std::string tOptions::text(const std::string& option, const std::string& fallback) const {
  const auto found = _values.find(option);
  return found == _values.end() ? fallback : found->second;
}

bool tOptions::number(const std::string& option, bool allowSign, int64_t minimum, int64_t maximum,
                      int64_t& value) {
  const auto found = _values.find(option);
  if (found == _values.end()) return true;
  if (!parseNumber(found->second, allowSign, minimum, maximum, value)) {
    _error = "bad number for " + option + ": " + found->second;
    return false;
  }
  return true;
}

bool tOptions::unsignedNumber(const std::string& option, uint32_t fallback, uint32_t& value) {
  // The fallback goes in first because number() leaves it alone when the option is absent. The
  // range passed below makes the narrowing cast lossless.
  int64_t number = fallback;
  if (!this->number(option, false, 0, UINT32_MAX, number)) return false;
  value = static_cast<uint32_t>(number);
  return true;
}

bool tOptions::signedNumber(const std::string& option, int32_t fallback, int32_t& value) {
  int64_t number = fallback;
  if (!this->number(option, true, INT32_MIN, INT32_MAX, number)) return false;
  value = static_cast<int32_t>(number);
  return true;
}

}  // namespace nQVHost
