/*
 * Carries the finalize command from its options to an exit status: it reads the status code, loads
 * the module, has the finalizer called through an object factory and unloads. A bad option ends it
 * before anything is loaded.
 */
#include "host/callHook.h"
#include "host/hostCommands.h"
#include "host/tFramework.h"
#include "host/tObjectFactory.h"

namespace nQVHost {

int runFinalize(tCommandLine& line, const tArguments& arguments) {
  if (!line.parse(arguments, {"--status"}, {})) return kExitUsage;
  int32_t code = 0;
  if (!line.options().signedNumber("--status", 0, code))
    return line.usageError(line.options().error());

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  tObjectFactory factory(line.report());
  const bool called = callFinalizer(factory, line.report(), code);
  framework.unload();
  return called ? kExitSuccess : kExitFailure;
}

}  // namespace nQVHost
