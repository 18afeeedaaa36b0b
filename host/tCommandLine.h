// What every command shares: --json, --module, usage errors, and the
// report to write to.
#pragma once
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "host/hostCommands.h"
#include "host/tOptions.h"
#include "host/tReport.h"

namespace nQVHost {

class tCommandLine {
 public:
  tCommandLine(const char* command, std::ostream& out, std::ostream& err)
      : _command(command), _out(out), _err(err) {}

  // False after printing a usage error.
  bool parse(const tArguments& arguments, std::set<std::string> valueOptions,
             std::set<std::string> flagOptions);
  // Prints a usage error for the command; gives kExitUsage.
  int usageError(const std::string& reason);

  tOptions& options() { return _options; }
  tReport& report() { return *_report; }
  std::string modulePath() const;

 private:
  const char* _command;
  std::ostream& _out;
  std::ostream& _err;
  tOptions _options;
  std::unique_ptr<tReport> _report;
};

// --chassis N (default 1), read as a signed or an unsigned 32-bit number.
bool chassisOption(tOptions& options, int32_t& chassis);
// --windows-dir: set natively, a usage error (printed) on win32.
bool windowsDirectoryOption(tCommandLine& line);

}  // namespace nQVHost
