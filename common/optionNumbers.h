// The numbers of both programs' options: decimal, or hexadecimal after "0x"
// or "0X"; nothing else is part of the number (no spaces, no second "0x").
#pragma once
#include <cstdint>
#include <string>

namespace nQVCommon {

// False when the text is not a number or exceeds maximum.
bool parseUnsigned(const std::string& text, uint64_t maximum, uint64_t& value);
// The same with an optional sign, "-" or "+"; false outside [minimum, maximum].
bool parseSigned(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value);

// --refuse-allocation N means the same in both programs: the N-th heap
// request, counted from 1, is refused; 0 refuses none; N is any 64-bit count,
// since a long run makes more than 2^32 requests.
constexpr const char kRefuseAllocationOption[] = "--refuse-allocation";
constexpr uint64_t kNoRefusal = 0;
constexpr uint64_t kLargestRefusal = UINT64_MAX;
// False when the text is no such count.
bool parseRefusal(const std::string& text, uint64_t& number);

}  // namespace nQVCommon
