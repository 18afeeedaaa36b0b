// What every command shares: --json, --module, --refuse-allocation, usage
// errors, and the report to write to.
#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "host/tOptions.h"
#include "host/tReport.h"

namespace nQVHost {

typedef std::vector<std::string> tArguments;

class tCommandLine {
 public:
  tCommandLine(const char* command, std::ostream& out, std::ostream& err)
      : _command(command), _out(out), _err(err), _refusedAllocation(0) {}

  // False after printing a usage error.
  bool parse(const tArguments& arguments, std::set<std::string> valueOptions,
             std::set<std::string> flagOptions);
  // Prints a usage error for the command; gives kExitUsage.
  int usageError(const std::string& reason);
  // Prints that memory ran out, in the report once there is one; gives
  // kExitFailure. Makes nothing, so it cannot fail itself.
  int outOfMemory();

  tOptions& options() { return _options; }
  tReport& report() { return *_report; }
  std::string modulePath() const;
  // --refuse-allocation N: the request of the platform memory service to
  // refuse once the module is loaded; 0 for none.
  uint64_t refusedAllocation() const { return _refusedAllocation; }

 private:
  const char* _command;
  std::ostream& _out;
  std::ostream& _err;
  tOptions _options;
  std::unique_ptr<tReport> _report;
  uint64_t _refusedAllocation;
};

}  // namespace nQVHost
