/*
 * Takes the module through its whole life in one run: load, version check, initializer, finalizer,
 * unload. One report collects what every step says, and the framework holds the module while the
 * hooks are called. A failed load ends the command, but a failed version check or hook does not
 * keep the later steps from running.
 */
#include "host/commands/callHook.h"
#include "host/commands/deviceOptions.h"
#include "host/commands/hostCommands.h"
#include "host/framework/tFramework.h"
#include "host/framework/tObjectFactory.h"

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
  // All three functions are looked up before any is called. The caller gets no result, so a module
  // lacking one is reported and the session goes on.
  if (current == nullptr || oldest == nullptr || compare == nullptr) {
    report.error("the module lacks its version functions");
    return;
  }
  // The same variable is handed to all three calls without a reset, so the status reported is its
  // value after the last one.
  int32_t status = 0;
  char currentText[tSSVersion::kTextCapacity];
  char oldestText[tSSVersion::kTextCapacity];
  current(status).toString(currentText);
  oldest(status).toString(oldestText);
  // The newest version goes first and the oldest second.
  compare(tSSVersion(kFrameworkNewest), tSSVersion(kFrameworkOldest), status, kFrameworkName);
  report.versions(currentText, oldestText, status);
}

void declareSession(tHostCommandLine& line) {
  declareDeviceOptions(line);
  declareFailOnStatus(line);
}

int runSession(tHostCommandLine& line) {
  int32_t chassis = 1;
  if (!chassisOption(line, chassis) || !windowsDirectoryOption(line)) return kExitUsage;

  tReport& report = line.report();
  if (!systemFileIsReadable(report)) return kExitFailure;
  tFramework framework(report, true);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  checkVersion(framework, report);
  tObjectFactory factory(report);
  // The number is shown as unsigned: a chassis of -1 reads 4294967295.
  report.note("initializing the driver of chassis " +
              std::to_string(static_cast<uint32_t>(chassis)));
  int32_t initialized = 0;
  const bool initializerCalled = callInitializer(factory, report, chassis, 0, initialized);
  report.note("finalizing the driver");
  int32_t finalized = 0;
  // The finalizer is called whatever came of the initializer; both outcomes are kept apart until
  // the exit status is worked out.
  const bool finalizerCalled = callFinalizer(factory, report, 0, finalized);
  framework.unload();
  // A hook that could not be called and a hook that ended with a negative status are passed on
  // separately: -5 from the initializer and 0 from the finalizer make the last argument true.
  return hookCommandStatus(line, initializerCalled && finalizerCalled,
                           initialized < 0 || finalized < 0);
}

}  // namespace

const tCommand kSessionCommand = {
    {"session",
     "The whole life of the module: load, version check, initialize (as the\n"
     "initialize command does), finalize, unload.\n",
     nullptr, nullptr, nullptr},
    declareSession,
    runSession};

}  // namespace nQVHost
