// The command-line rules of both programs, on CLI11: how words are read, and
// options that take the numbers of optionNumbers.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace nQVCommon {

// An option `name` that takes a number up to `maximum`; a value out of range
// is a usage error that names the range.
CLI::Option* addNumberOption(CLI::App& app, const std::string& name, uint64_t maximum,
                             uint64_t& number);

// --refuse-allocation N, read by parseRefusal.
CLI::Option* addRefuseAllocation(CLI::App& app, uint64_t& number);

// Parses the words after the program (and command) name by the one set of
// rules; throws CLI11's errors.
void parseWords(CLI::App& app, const std::vector<std::string>& words);
// The same, false with the problem in words when they are not understood.
bool parseArguments(CLI::App& app, const std::vector<std::string>& arguments, std::string& problem);

}  // namespace nQVCommon
