// The value of a hexadecimal digit, as JSON's \u escapes and a URI's %
// escapes write them.
#pragma once

namespace nQVIni {
namespace nLsp {

// 0 to 15; -1 for a character that is no hexadecimal digit.
inline int hexDigitValue(char c) noexcept {
  // The value of the digit "a".
  constexpr int kTen = 10;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + kTen;
  if (c >= 'A' && c <= 'F') return c - 'A' + kTen;
  return -1;
}

}  // namespace nLsp
}  // namespace nQVIni
