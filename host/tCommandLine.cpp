/*
 * Parses the options of a command together with those all commands share, and sends errors to the
 * right place. The report is created only when parsing succeeds, so callers must parse before they
 * ask for it.
 */
#include "host/tCommandLine.h"

#include "host/hostCommands.h"
#include "host/tModule.h"

namespace nQVHost {

bool tCommandLine::parse(const tArguments& arguments, std::set<std::string> valueOptions,
                         std::set<std::string> flagOptions) {
  valueOptions.insert("--module");
  valueOptions.insert("--refuse-allocation");
  flagOptions.insert("--json");
  uint32_t refused = 0;
  if (!_options.parse(arguments, valueOptions, flagOptions) ||
      !_options.unsignedNumber("--refuse-allocation", 0, refused)) {
    usageError(_options.error());
    return false;
  }
  // An absent option also yields 0, which means no refusal, so only has() can tell an explicit 0
  // apart and reject it.
  if (_options.has("--refuse-allocation") && refused == 0) {
    usageError("--refuse-allocation counts requests from 1");
    return false;
  }
  _refusedAllocation = refused;
  _report.reset(new tReport(_out, _options.has("--json")));
  return true;
}

int tCommandLine::usageError(const std::string& reason) {
  _err << "qv7730-host " << _command << ": " << reason << "\n"
       << "run 'qv7730-host --help' for the commands and their options\n";
  return kExitUsage;
}

int tCommandLine::outOfMemory() {
  // Before a successful parse there is no report, so the error stream is used.
  if (_report) {
    _report->outOfMemory();
  } else {
    _err << "qv7730-host " << _command << ": out of memory\n";
  }
  return kExitFailure;
}

std::string tCommandLine::modulePath() const {
  return _options.text("--module", tModule::defaultPath());
}

}  // namespace nQVHost
