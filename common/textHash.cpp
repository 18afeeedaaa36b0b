#include "common/textHash.h"

#include <cstdio>

namespace nQVCommon {

namespace {
// FNV-1a's offset basis and prime for 64 bits.
constexpr uint64_t kBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;
// 16 hex digits and the NUL.
constexpr size_t kHexSize = 17;
}  // namespace

uint64_t textHash(std::string_view text) {
  uint64_t hash = kBasis;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kPrime;
  }
  return hash;
}

std::string textHashHex(std::string_view text) {
  char digits[kHexSize];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(textHash(text)));
  return digits;
}

}  // namespace nQVCommon
