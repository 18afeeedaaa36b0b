/*
 * Carries the initialize command from its options to an exit status, checking the options and the
 * system file before the module is loaded and the initializer called through an object factory.
 */
#include "host/callHook.h"
#include "host/deviceOptions.h"
#include "host/hostCommands.h"
#include "host/tFramework.h"
#include "host/tObjectFactory.h"

namespace nQVHost {

int runInitialize(tCommandLine& line, const tArguments& arguments) {
  if (!line.parse(arguments, {"--windows-dir", "--chassis", "--status"}, {})) return kExitUsage;
  int32_t chassis = 1;
  int32_t code = 0;
  if (!chassisOption(line.options(), chassis)) return line.usageError("bad number for --chassis");
  if (!line.options().signedNumber("--status", 0, code))
    return line.usageError(line.options().error());
  if (!windowsDirectoryOption(line)) return kExitUsage;
  // Gives kExitFailure where the checks above give kExitUsage, since the command line itself was
  // acceptable.
  if (!systemFileIsReadable(line.report())) return kExitFailure;

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  tObjectFactory factory(line.report());
  const bool called = callInitializer(factory, line.report(), chassis, code);
  // Waits until the hook call is over, because the object's code lives in the module.
  framework.unload();
  return called ? kExitSuccess : kExitFailure;
}

}  // namespace nQVHost
