#include "host/commands/tHostCommandLine.h"

#include "common/optionNumbers.h"
#include "host/commands/hostExitCodes.h"
#include "host/framework/tModule.h"

namespace nQVHost {

const char kProgram[] = "qv7730-host";

namespace {

const char kFailOnStatus[] = "--fail-on-status";

}  // namespace

std::string exitStatusHelp(bool withHookStatus) {
  std::string text =
      "exit status:\n"
      "  0  done\n"
      "  1  the module or a class could not be had, the system file is not a file,\n"
      "     memory ran out, or the output could not be written\n"
      "  2  usage error\n";
  if (withHookStatus) text += "  3  with --fail-on-status: a hook's status ended as an error\n";
  return text;
}

tHostCommandLine::tHostCommandLine(const tCommand& command, std::ostream& out, std::ostream& err)
    : nQVCommon::tCommandLine(kProgram, command.help, out, err),
      _refusedAllocation(nQVCommon::kNoRefusal) {}

tHostCommandLine::~tHostCommandLine() = default;

void tHostCommandLine::declareCommonOptions() {
  flagOption("--json", "one JSON object per line instead of text");
  valueOption("--module", "PATH",
              "the module to load (default: the one beside\n"
              "this program)");
  valueOption(nQVCommon::kRefuseAllocationOption, "N",
              "from the moment the module is loaded, the\n"
              "platform memory service refuses its N-th\n"
              "request, counting from 1 and including those\n"
              "the module makes while it starts; 0 (the\n"
              "default) refuses none");
  hide(nQVCommon::kRefuseAllocationOption);
}

bool tHostCommandLine::takeParsed() {
  uint64_t refused = nQVCommon::kNoRefusal;
  if (has(nQVCommon::kRefuseAllocationOption)) {
    // The option is known to be given here, so the empty fallback is not used; when it is absent,
    // refused stays at kNoRefusal.
    const std::string value = text(nQVCommon::kRefuseAllocationOption, std::string());
    if (!nQVCommon::parseRefusal(value, refused)) {
      usageError(std::string("bad number for ") + nQVCommon::kRefuseAllocationOption + ": " +
                 value);
      return false;
    }
  }
  // Nothing is stored until the number has been accepted, so a rejected one leaves the report
  // unmade.
  _refusedAllocation = refused;
  _report.reset(new tReport(out(), has("--json")));
  return true;
}

std::string tHostCommandLine::exitStatusHelp() const {
  // The qualification is needed: inside the class the plain name finds this member, which takes no
  // argument, and hides the free function.
  return nQVHost::exitStatusHelp(declared(kFailOnStatus));
}

int tHostCommandLine::usageStatus() const { return kExitUsage; }

int tHostCommandLine::failureStatus() const { return kExitFailure; }

int tHostCommandLine::outOfMemory() {
  // Before takeParsed has made the report, the message can only go to the error stream, as plain
  // text.
  if (_report) {
    _report->outOfMemory();
  } else {
    err() << kProgram << " " << command() << ": out of memory\n";
  }
  return kExitFailure;
}

std::string tHostCommandLine::modulePath() const {
  // The default path is worked out on each call, even when --module was given.
  return text("--module", tModule::defaultPath());
}

}  // namespace nQVHost
