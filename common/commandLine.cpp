/*
 * Reads command words with CLI11 under one set of rules: parseWords lets CLI11's errors pass to
 * the caller, parseArguments turns them into a text, and number options check their range during
 * the parse.
 */
#include "common/commandLine.h"

#include "common/optionNumbers.h"

namespace nQVCommon {

CLI::Option* addNumberOption(CLI::App& app, const std::string& name, uint64_t maximum,
                             uint64_t& number) {
  return app
      .add_option_function<std::string>(
          name,
          [name, maximum, &number](const std::string& text) {
            // Throwing makes a bad number a parse error like the others. The number is written
            // through a reference, so it must outlive the parse.
            if (!parseUnsigned(text, maximum, number))
              throw CLI::ValidationError(name + " takes a number from 0 to " +
                                         std::to_string(maximum) + ", not '" + text + "'");
          })
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* addRefuseAllocation(CLI::App& app, uint64_t& number) {
  return addNumberOption(app, kRefuseAllocationOption, kLargestRefusal, number);
}

void parseWords(CLI::App& app, const std::vector<std::string>& words) {
  // "/x" is a path on both flavours, never an option.
  app.allow_windows_style_options(false);
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  app.parse(reversed);
}

bool parseArguments(CLI::App& app, const std::vector<std::string>& arguments,
                    std::string& problem) {
  try {
    parseWords(app, arguments);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for help as a ParseError too, so that also gives false.
    problem = error.what();
    return false;
  }
  return true;
}

}  // namespace nQVCommon
