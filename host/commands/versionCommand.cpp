/*
 * Asks the module whether its versions suit a given range, printing the trace records the check
 * emits and then the resulting status. runVersion reads the options, loads the module, and listens
 * for trace records only while compareVersion runs. The listener and runVersion share a
 * tTracePrinter, which carries a memory failure out of the callback.
 */
#include <new>

#include "host/commands/hostCommands.h"
#include "host/framework/tFramework.h"
#include "host/commands/versionText.h"
#include "platform/qvdiag/qvdiagObserver.h"

namespace nQVHost {

namespace {

// Trace records arrive from inside the module's compareVersion, which
// nothing may throw into: a record that cannot be printed for want of
// memory is noted and the command ends with the error afterwards.
struct tTracePrinter {
  tReport& report;
  // Set in the callback and read once compareVersion has returned; it is not cleared in between,
  // so one lost record is enough to end the command with the error.
  bool lost;
};

void onTraceRecord(void* context, const nQVDIAGObserver::tTraceRecord& record) {
  // The context must be the tTracePrinter that runVersion registered, since the cast cannot check
  // it.
  tTracePrinter* printer = static_cast<tTracePrinter*>(context);
  try {
    printer->report.trace(record.component, record.line, record.file, record.message);
  } catch (const std::bad_alloc&) {
    printer->lost = true;
  }
}

// --upper or --lower; false after printing a usage error.
bool versionOption(tHostCommandLine& line, const char* name, uint32_t& packed) {
  const std::string text = line.text(name, "");
  // Text with a dot, such as 17.0.0f0, is read field by field; text without one, such as
  // 285261824, is read as the packed number. packed is written only on success.
  switch (parseVersion(text, packed)) {
    case kVersionRead:
      return true;
    case kVersionAmbiguous:
      line.usageError(std::string("the version ") + text + " for " + name +
                      " stands for several: the phase x is printed for every phase without "
                      "a letter of its own; give the packed number instead");
      return false;
    case kVersionMalformed:
      break;
  }
  line.usageError(std::string("bad version for ") + name + ": " + text +
                  " (a packed number, decimal or 0x-hex, or text such as 17.0.0f0)");
  return false;
}

void declareVersion(tHostCommandLine& line) {
  line.valueOption("--upper", "X",
                   "the newest version the framework accepts: the\n"
                   "packed word as a number (decimal or 0x-hex), or\n"
                   "its text as the harness prints versions, such\n"
                   "as 17.0.0f0 (major.minor.update, the phase d, a,\n"
                   "b or f, then the build)",
                   true);
  line.valueOption("--lower", "Y",
                   "the oldest version the framework accepts, in\n"
                   "the same forms",
                   true);
  line.valueOption("--name", "TEXT", "the name of the component that asks (default:\nnone)");
  line.valueOption("--status", "CODE", "the status the check is called with (default 0)");
}

int runVersion(tHostCommandLine& line) {
  uint32_t upper = 0;
  uint32_t lower = 0;
  int32_t status = 0;
  // The first bad option stops the chain, so one usage error is printed, by the helper that found
  // it.
  if (!versionOption(line, "--upper", upper) || !versionOption(line, "--lower", lower) ||
      !line.signedNumber("--status", 0, status)) {
    return kExitUsage;
  }
  const std::string name = line.text("--name", "");

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  tModule::tVersionCheck compareVersion = framework.module().compareVersion();
  if (compareVersion == nullptr) {
    line.report().error("the module exports no compareVersion");
    return kExitFailure;
  }

  tTracePrinter printer{line.report(), false};
  // Registered after the load, so records from the module's start do not reach the printer. The
  // printer lives on this stack frame, and the listener is removed as soon as the call returns.
  nQVDIAGObserver::setTraceRecordListener(onTraceRecord, &printer);
  // Without --name the module gets a null pointer rather than an empty string, so the two cases
  // stay distinct.
  compareVersion(tSSVersion(upper), tSSVersion(lower), status,
                 line.has("--name") ? name.c_str() : nullptr);
  nQVDIAGObserver::setTraceRecordListener(nullptr, nullptr);
  // Thrown only now, outside the module's code, and before the status is printed, so an incomplete
  // trace is not followed by a result.
  if (printer.lost) throw std::bad_alloc();

  line.report().status(status);
  framework.unload();
  // The outcome of the check is in the printed status; an error there does not change the exit
  // status.
  return kExitSuccess;
}

}  // namespace

const tCommand kVersionCommand = {
    {"version",
     "Checks the desired range Y..X against the module's versions; shows each\n"
     "trace record ({\"trace\": {...}}), then {\"status\": CODE}.\n",
     nullptr, nullptr, nullptr},
    declareVersion,
    runVersion};

}  // namespace nQVHost
