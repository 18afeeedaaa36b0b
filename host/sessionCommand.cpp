#include "host/hookCalls.h"
#include "host/hostCommands.h"
#include "host/tCommandLine.h"
#include "host/tFramework.h"

namespace nQVHost {

namespace {

// The range of component versions this framework accepts.
const uint32_t kFrameworkOldest = 0x01004000;
const uint32_t kFrameworkNewest = 0x1100C000;
const char kFrameworkName[] = "qv7730-host";

void checkVersion(tFramework& framework, tReport& report) {
  tModule& module = framework.module();
  tModule::tVersionQuery current = module.getCurrentVersion();
  tModule::tVersionQuery oldest = module.getOldestCompatibleVersion();
  tModule::tVersionCheck compare = module.compareVersion();
  if (current == nullptr || oldest == nullptr || compare == nullptr) {
    report.line({{"error", "the module lacks its version functions"}},
                "error: the module lacks its version functions");
    return;
  }
  int32_t status = 0;
  char currentText[tSSVersion::kTextCapacity];
  char oldestText[tSSVersion::kTextCapacity];
  current(status).toString(currentText);
  oldest(status).toString(oldestText);
  compare(tSSVersion(kFrameworkNewest), tSSVersion(kFrameworkOldest), status, kFrameworkName);
  report.line({{"version", {{"current", currentText}, {"oldest", oldestText}, {"status", status}}}},
              std::string("module serves versions ") + oldestText + " - " + currentText +
                  "; version check status " + std::to_string(status));
}

}  // namespace

int runSession(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  tCommandLine line("session", out, err);
  if (!line.parse(arguments, {"--windows-dir", "--chassis"}, {})) return kExitUsage;
  int32_t chassis = 1;
  if (!chassisOption(line.options(), chassis)) return line.usageError("bad number for --chassis");
  if (!windowsDirectoryOption(line)) return kExitUsage;

  tReport& report = line.report();
  tFramework framework(report, true);
  if (!framework.load(line.modulePath())) return kExitFailure;
  checkVersion(framework, report);
  report.note("initializing the driver of chassis " +
              std::to_string(static_cast<uint32_t>(chassis)));
  const bool initialized = callInitializer(framework, report, chassis, 0);
  report.note("finalizing the driver");
  const bool finalized = callFinalizer(framework, report, 0);
  framework.unload();
  return initialized && finalized ? kExitSuccess : kExitFailure;
}

}  // namespace nQVHost
