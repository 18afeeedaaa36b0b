// What the tools' command lines share, on CLI11: one reading of numbers and
// one meaning of --refuse-allocation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace nQVTools {

// Decimal, or hexadecimal after 0x, up to `maximum`; no sign, no spaces.
bool parseNumber(const std::string& text, uint64_t maximum, uint64_t& number);

// An option `name` that takes such a number; a value out of range is a
// usage error that names the range.
CLI::Option* addNumberOption(CLI::App& app, const std::string& name, uint64_t maximum,
                             uint64_t& number);

// --refuse-allocation N: the N-th heap request, counted from 1, is refused;
// 0 refuses none. Any 64-bit count.
CLI::Option* addRefuseAllocation(CLI::App& app, uint64_t& number);
constexpr const char* kRefuseAllocationHelp =
    "refuse the N-th heap request, counted from 1 (0 refuses none; any 64-bit count)";

// Parses the arguments after the program (and command) name. False with the
// problem in words when they are not understood.
bool parseArguments(CLI::App& app, const std::vector<std::string>& arguments, std::string& problem);

}  // namespace nQVTools
