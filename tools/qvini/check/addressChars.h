// Bytes of an address text sent that the driver gets as they are, though a
// writer may mean them otherwise: bytes an editor shows as nothing or as a
// space, a '#' or a backslash that other INI readers treat specially, and
// quotes that the loader kept.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace nQVIni {

enum tAddressChar : uint8_t {
  kAddressCharUnprintable = 1,  // a byte that is not printable ASCII
  kAddressCharHash = 2,
  kAddressCharQuote = 4,
  kAddressCharBackslashEnd = 8,
};

// The tAddressChar marks that `address` earns; 0 for none.
uint8_t addressCharsOf(std::string_view address);
// What the address holds and why it matters, after "which": "holds ...".
// `wholeValue`: the address is the whole value, not a part cut before a ';'.
std::string addressCharsText(std::string_view address, bool wholeValue);

}  // namespace nQVIni
