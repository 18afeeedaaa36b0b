// What a failed load says, wherever the tool says it: the loader's code,
// its text, and the remedy where there is one.
#pragma once
#include <cstdint>
#include <string>

namespace nQVIni {

std::string loadFailure(int32_t result);

}  // namespace nQVIni
