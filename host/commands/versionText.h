// A version as --upper and --lower take it: the packed word as a number
// ("0x1100C000", "285261824"), or the text the harness prints for one
// ("17.0.0f0"), read back exactly.
#pragma once
#include <cstdint>
#include <string>

namespace nQVHost {

enum tVersionText {
  kVersionRead,
  kVersionMalformed,
  // The text stands for more than one packed word: the phase letter "x" is
  // printed for every phase without a letter of its own.
  kVersionAmbiguous,
};

tVersionText parseVersion(const std::string& text, uint32_t& packed);

}  // namespace nQVHost
