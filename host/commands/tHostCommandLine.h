// The harness's command line: the common one, with the options every command
// takes (--json, --module, --refuse-allocation) and the report it writes to.
#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "common/commandTable.h"
#include "common/tCommandLine.h"
#include "host/output/tReport.h"

namespace nQVHost {

typedef nQVCommon::tArguments tArguments;

class tHostCommandLine;
typedef nQVCommon::tCommandOf<tHostCommandLine> tCommand;

// The program's name, as its messages and help give it.
extern const char kProgram[];

// What the help says of the exit statuses; withHookStatus adds the one of
// --fail-on-status.
std::string exitStatusHelp(bool withHookStatus);

class tHostCommandLine : public nQVCommon::tCommandLine {
 public:
  tHostCommandLine(const tCommand& command, std::ostream& out, std::ostream& err);
  ~tHostCommandLine() override;

  // Prints that memory ran out, in the report once there is one; gives
  // kExitFailure.
  int outOfMemory() override;

  tReport& report() { return *_report; }
  std::string modulePath() const;
  // --refuse-allocation N: the request of the platform memory service to
  // refuse once the module is loaded, counting from 1; 0 for none.
  uint64_t refusedAllocation() const { return _refusedAllocation; }

 protected:
  void declareCommonOptions() override;
  bool takeParsed() override;
  std::string exitStatusHelp() const override;
  int usageStatus() const override;
  int failureStatus() const override;

 private:
  std::unique_ptr<tReport> _report;
  uint64_t _refusedAllocation;
};

}  // namespace nQVHost
