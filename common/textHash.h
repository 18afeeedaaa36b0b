// A short name for a text: 64-bit FNV-1a over its bytes, in 16 hex digits.
// Stable across runs and flavours, for what must be found again by it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace nQVCommon {

uint64_t textHash(std::string_view text);
// The hash in lower-case hex, 16 digits.
std::string textHashHex(std::string_view text);

}  // namespace nQVCommon
