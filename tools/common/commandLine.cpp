/*
 * Reads the tools' numbers strictly and ties them to CLI11 options. A bad number is thrown as a
 * validation error from inside the parse, and parseArguments turns it, like CLI11's other parse
 * errors, into a false result with the problem's text.
 */
#include "tools/common/commandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace nQVTools {

bool parseNumber(const std::string& text, uint64_t maximum, uint64_t& number) {
  // strtoull would take a sign, and turn "-1" into the largest value instead of failing.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  // "0x" alone is not taken as hexadecimal: it is read as decimal, stops at the x and is rejected.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  // The same check again behind the prefix, for texts such as "0x-1".
  if (*digits == '-' || *digits == '+' || *digits == ' ') return false;
  char* end = nullptr;
  // On overflow strtoull returns the largest value, which a maximum of UINT64_MAX would let
  // through; errno tells the two apart, and has to be cleared first because success does not reset
  // it.
  errno = 0;
  const unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
  if (errno != 0 || end == digits || *end != '\0' || value > maximum) return false;
  number = value;
  return true;
}

CLI::Option* addNumberOption(CLI::App& app, const std::string& name, uint64_t maximum,
                             uint64_t& number) {
  // The callback holds `number` by reference, so the variable must live until the parse is over.
  // Given twice, the option's last value counts.
  return app
      .add_option_function<std::string>(
          name,
          [name, maximum, &number](const std::string& text) {
            if (!parseNumber(text, maximum, number))
              throw CLI::ValidationError(name + " takes a number from 0 to " +
                                         std::to_string(maximum) + ", not '" + text + "'");
          })
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* addRefuseAllocation(CLI::App& app, uint64_t& number) {
  return addNumberOption(app, "--refuse-allocation", UINT64_MAX, number)
      ->description(kRefuseAllocationHelp);
}

bool parseArguments(CLI::App& app, const std::vector<std::string>& arguments,
                    std::string& problem) {
  // One set of rules on both flavours: "/x" is a path, never an option.
  app.allow_windows_style_options(false);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    problem = error.what();
    return false;
  }
  return true;
}

}  // namespace nQVTools
