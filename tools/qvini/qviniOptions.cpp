#include "tools/qvini/qviniOptions.h"

#include <cerrno>
#include <cstdlib>

namespace nQvini {

namespace {

// Decimal, or hexadecimal after 0x, up to `maximum`; no sign, no spaces.
bool parseNumber(const std::string& text, uint64_t maximum, uint64_t& number) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  if (*digits == '-' || *digits == '+' || *digits == ' ') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
  if (errno != 0 || end == digits || *end != '\0' || value > maximum) return false;
  number = value;
  return true;
}

// The value of `--name N` or `--name=N` at arguments[i]; false when the
// argument is not that option. An option without its value is a problem.
bool optionValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
                 std::string& value, std::string& problem) {
  const std::string& argument = arguments[i];
  if (argument.compare(0, name.size() + 1, name + "=") == 0) {
    value = argument.substr(name.size() + 1);
    return true;
  }
  if (argument != name) return false;
  if (i + 1 >= arguments.size()) {
    problem = name + " needs a number";
  } else {
    value = arguments[++i];
  }
  return true;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& arguments, tQviniOptions& options,
                  std::string& problem) {
  if (arguments.empty()) return true;
  options.command = arguments[0];
  bool optionsEnded = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value;
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options.positional.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--no-merge") {
      options.noMerge = true;
    } else if (argument == "--case-sensitive") {
      options.caseSensitive = true;
    } else if (argument == "--json" && options.command == "check") {
      options.json = true;
    } else if (optionValue(arguments, i, "--flags", value, problem)) {
      uint64_t flags = 0;
      if (!problem.empty()) return false;
      if (!parseNumber(value, UINT32_MAX, flags)) {
        problem = "--flags takes a number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      options.flags = static_cast<uint32_t>(flags);
    } else if (optionValue(arguments, i, "--refuse-allocation", value, problem)) {
      if (!problem.empty()) return false;
      if (!parseNumber(value, UINT64_MAX, options.refuseAllocation)) {
        problem = "--refuse-allocation takes a number from 0 to 18446744073709551615, not '" +
                  value + "'";
        return false;
      }
    } else {
      problem = "unknown option '" + argument + "'";
      return false;
    }
  }
  return true;
}

}  // namespace nQvini
