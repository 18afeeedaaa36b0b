// What initializing a chassis sends its driver once the rule has given the
// address text: one control request whose parameter block holds the address
// text, then the chassis number. The hook sends it; the tools that explain
// the file name it. No request goes out once an error is recorded.
#pragma once
#include <cstdint>

namespace nQVSystemFile {

// The request's number.
constexpr uint32_t kInitializeRequest = 0;

// The block's fields, in the order they are written.
enum class tInitializeField { kAddressText, kChassisNumber };

}  // namespace nQVSystemFile
