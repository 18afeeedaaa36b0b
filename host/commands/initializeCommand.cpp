/*
 * Runs the initialization hook once for a device in a chosen chassis. Options and the system file
 * are checked first, then the module is loaded, the hook called and the module unloaded.
 */
#include "host/commands/callHook.h"
#include "host/commands/deviceOptions.h"
#include "host/commands/hostCommands.h"
#include "host/framework/tFramework.h"
#include "host/framework/tObjectFactory.h"

namespace nQVHost {

namespace {

void declareInitialize(tHostCommandLine& line) {
  declareDeviceOptions(line);
  declareHookOptions(line);
}

int runInitialize(tHostCommandLine& line) {
  int32_t chassis = 1;
  int32_t code = 0;
  // The directory comes last because reading it also sets it in native builds: a bad --chassis or
  // --status stops the chain before that.
  if (!chassisOption(line, chassis) || !line.signedNumber("--status", 0, code) ||
      !windowsDirectoryOption(line)) {
    return kExitUsage;
  }
  // Must follow windowsDirectoryOption, as it looks in the directory set there.
  if (!systemFileIsReadable(line.report())) return kExitFailure;

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  tObjectFactory factory(line.report());
  int32_t status = 0;
  const bool called = callInitializer(factory, line.report(), chassis, code, status);
  framework.unload();
  return hookCommandStatus(line, called, status < 0);
}

}  // namespace

const tCommand kInitializeCommand = {
    {"initialize",
     "Places a device in chassis N and runs the initialization hook for it;\n"
     "the hook reads %FILE% in the Windows directory (a FIFO, a device\n"
     "or a socket there is refused before the module is loaded). Shows each\n"
     "request the driver performs, then the hook's status.\n",
     nullptr, nullptr, nullptr},
    declareInitialize,
    runInitialize};

}  // namespace nQVHost
