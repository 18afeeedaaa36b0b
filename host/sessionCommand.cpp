/*
 * Takes the module through its whole life in one run: load, version check, initialization,
 * finalization and unload. Options and the system file are checked before anything is loaded, so
 * bad input ends the command early. The exit code depends on the two hooks, while the version
 * check is only reported.
 */
#include "host/callHook.h"
#include "host/deviceOptions.h"
#include "host/hostCommands.h"
#include "host/tFramework.h"
#include "host/tObjectFactory.h"

namespace nQVHost {

namespace {

// The range of component versions this framework accepts.
const uint32_t kFrameworkOldest = 0x01004000;
const uint32_t kFrameworkNewest = 0x1100C000;
const char kFrameworkName[] = "qv7730-host";

void checkVersion(tFramework& framework, tReport& report) {
  tModule& module = framework.module();
  // These pointers lead into the module, so they may be used only while it stays loaded.
  tModule::tVersionQuery current = module.getCurrentVersion();
  tModule::tVersionQuery oldest = module.getOldestCompatibleVersion();
  tModule::tVersionCheck compare = module.compareVersion();
  if (current == nullptr || oldest == nullptr || compare == nullptr) {
    report.error("the module lacks its version functions");
    return;
  }
  int32_t status = 0;
  char currentText[tSSVersion::kTextCapacity];
  char oldestText[tSSVersion::kTextCapacity];
  current(status).toString(currentText);
  oldest(status).toString(oldestText);
  // The newest version goes first and the oldest second. The same status variable has passed
  // through both queries before this call, and its final value is what gets reported.
  compare(tSSVersion(kFrameworkNewest), tSSVersion(kFrameworkOldest), status, kFrameworkName);
  report.versions(currentText, oldestText, status);
}

}  // namespace

int runSession(tCommandLine& line, const tArguments& arguments) {
  if (!line.parse(arguments, {"--windows-dir", "--chassis"}, {})) return kExitUsage;
  int32_t chassis = 1;
  if (!chassisOption(line.options(), chassis)) return line.usageError("bad number for --chassis");
  if (!windowsDirectoryOption(line)) return kExitUsage;

  tReport& report = line.report();
  // The report exists only once parse has succeeded, so this check cannot move above it.
  if (!systemFileIsReadable(report)) return kExitFailure;
  tFramework framework(report, true);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  checkVersion(framework, report);
  tObjectFactory factory(report);
  report.note("initializing the driver of chassis " +
              std::to_string(static_cast<uint32_t>(chassis)));
  // The result is kept instead of returned at once, so finalization and unload still run after a
  // failed initialization.
  const bool initialized = callInitializer(factory, report, chassis, 0);
  report.note("finalizing the driver");
  const bool finalized = callFinalizer(factory, report, 0);
  framework.unload();
  return initialized && finalized ? kExitSuccess : kExitFailure;
}

}  // namespace nQVHost
