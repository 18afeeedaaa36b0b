/*
 * Parses the words after the program name with CLI11, which writes most settings straight into the
 * caller's options. The first word is the command and decides which options exist.
 */
#include "tools/qvini/qviniOptions.h"

#include "tools/common/commandLine.h"

namespace nQvini {

bool parseOptions(const std::vector<std::string>& arguments, tQviniOptions& options,
                  std::string& problem) {
  if (arguments.empty()) return true;
  options.command = arguments[0];
  CLI::App app("qvini " + options.command);
  // The help is qvini's own text, printed by the caller.
  app.set_help_flag();
  app.add_flag("-h,--help", options.help);
  // --flags is parsed into a 64-bit local capped at UINT32_MAX, so the cast after a successful
  // parse cannot cut it.
  uint64_t flags = options.flags;
  nQVTools::addNumberOption(app, "--flags", UINT32_MAX, flags);
  app.add_flag("--no-merge", options.noMerge);
  app.add_flag("--case-sensitive", options.caseSensitive);
  nQVTools::addRefuseAllocation(app, options.refuseAllocation);
  if (options.command == "check") {
    CLI::Option* json = app.add_flag("--json", options.json);
    // excludes needs the option it refers to, so --json is added first.
    app.add_flag("--sarif", options.sarif)->excludes(json);
    app.add_flag("-q,--quiet", options.quiet);
  }
  app.add_option("operands", options.positional);
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (!nQVTools::parseArguments(app, rest, problem)) return false;
  options.flags = static_cast<uint32_t>(flags);
  return true;
}

}  // namespace nQvini
