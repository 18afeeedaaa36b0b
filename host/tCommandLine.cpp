#include "host/tCommandLine.h"

#include "host/tModule.h"

namespace nQVHost {

bool tCommandLine::parse(const tArguments& arguments, std::set<std::string> valueOptions,
                         std::set<std::string> flagOptions) {
  valueOptions.insert("--module");
  flagOptions.insert("--json");
  if (!_options.parse(arguments, valueOptions, flagOptions)) {
    usageError(_options.error());
    return false;
  }
  _report.reset(new tReport(_out, _options.has("--json")));
  return true;
}

int tCommandLine::usageError(const std::string& reason) {
  _err << "qv7730-host " << _command << ": " << reason << "\n"
       << "run 'qv7730-host --help' for the commands and their options\n";
  return kExitUsage;
}

std::string tCommandLine::modulePath() const {
  return _options.text("--module", tModule::defaultPath());
}

}  // namespace nQVHost
