// The qvini command: loads a system description file with the INI library,
// as the chassis component does, and shows what the library made of it.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace nQvini {

constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;  // the load failed, or the file or the memory did not allow the work
constexpr int kExitUsage = 2;
constexpr int kExitNotFound = 3;  // get: no such section or item, or no value
constexpr int kExitWarnings = 4;  // check: at least one warning

// Runs the command line after the program name; gives the exit status.
// Nothing escapes it: a shortage of memory is an error text and exit 1.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace nQvini
