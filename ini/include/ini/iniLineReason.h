// Why a line is bad, as the loader's split of it decides and tells its
// observer: for the tools that explain which lines the loader skipped.
#pragma once
#include <cstdint>

constexpr int32_t iniBadLineBlank = 0;           // empty, or only white space
constexpr int32_t iniBadLineNoSeparator = 1;     // no '=' (nor ':' in the extended syntax)
constexpr int32_t iniBadLineEmptyTag = 2;        // the separator comes before any tag
constexpr int32_t iniBadLineUnclosedHeader = 3;  // '[' without ']'
constexpr int32_t iniBadLineEmptyHeader = 4;     // nothing but white space between '[' and ']'
