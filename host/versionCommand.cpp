/*
 * Runs the version command: reads the options, loads the module, calls its compareVersion and
 * reports the status. During that call onTraceRecord prints the trace records through the
 * tTracePrinter it gets as context. A memory shortage there is kept in lost, and runVersion throws
 * it again once the call is over.
 */
#include <new>

#include "host/hostCommands.h"
#include "host/tFramework.h"
#include "platform/qvdiag/qvdiagObserver.h"

namespace nQVHost {

namespace {

// Trace records arrive from inside the module's compareVersion, which
// nothing may throw into: a record that cannot be printed for want of
// memory is noted and the command ends with the error afterwards.
struct tTracePrinter {
  tReport& report;
  bool lost;
};

void onTraceRecord(void* context, const nQVDIAGObserver::tTraceRecord& record) {
  tTracePrinter* printer = static_cast<tTracePrinter*>(context);
  try {
    printer->report.trace(record.component, record.line, record.file, record.message);
  } catch (const std::bad_alloc&) {
    printer->lost = true;
  }
}

}  // namespace

int runVersion(tCommandLine& line, const tArguments& arguments) {
  if (!line.parse(arguments, {"--upper", "--lower", "--name", "--status"}, {})) return kExitUsage;
  tOptions& options = line.options();
  // Presence is tested apart from the value, since a fallback of 0 could not be told from a given
  // 0.
  if (!options.has("--upper") || !options.has("--lower")) {
    return line.usageError("--upper and --lower are required");
  }
  uint32_t upper = 0;
  uint32_t lower = 0;
  int32_t status = 0;
  if (!options.unsignedNumber("--upper", 0, upper) ||
      !options.unsignedNumber("--lower", 0, lower) ||
      !options.signedNumber("--status", 0, status)) {
    return line.usageError(options.error());
  }
  const std::string name = options.text("--name", "");

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  tModule::tVersionCheck compareVersion = framework.module().compareVersion();
  if (compareVersion == nullptr) {
    line.report().error("the module exports no compareVersion");
    return kExitFailure;
  }

  tTracePrinter printer{line.report(), false};
  nQVDIAGObserver::setTraceRecordListener(onTraceRecord, &printer);
  // Without --name the module gets a null pointer, whereas an empty name given on the command line
  // arrives as an empty string.
  compareVersion(tSSVersion(upper), tSSVersion(lower), status,
                 options.has("--name") ? name.c_str() : nullptr);
  // The listener holds the address of the local printer, so it is removed before the function can
  // return or throw below.
  nQVDIAGObserver::setTraceRecordListener(nullptr, nullptr);
  if (printer.lost) throw std::bad_alloc();

  line.report().status(status);
  framework.unload();
  return kExitSuccess;
}

}  // namespace nQVHost
