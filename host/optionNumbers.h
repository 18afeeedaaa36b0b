// The numbers of the harness's options: decimal, or hexadecimal after "0x"
// or "0X"; nothing else is part of the number.
#pragma once
#include <cstdint>
#include <string>

namespace nQVHost {

// False when the text is not a number or exceeds maximum.
bool parseUnsigned(const std::string& text, uint64_t maximum, uint64_t& value);
// The same with an optional sign, "-" or "+"; false outside [minimum, maximum].
bool parseSigned(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value);

}  // namespace nQVHost
