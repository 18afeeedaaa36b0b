/*
 * Runs the finalization hook once as a command. The table entry at the end ties the help to the
 * function that declares the options and the one that reads the status code, loads the module,
 * calls the hook and unloads.
 */
#include "host/commands/callHook.h"
#include "host/commands/hostCommands.h"
#include "host/framework/tFramework.h"
#include "host/framework/tObjectFactory.h"

namespace nQVHost {

namespace {

void declareFinalize(tHostCommandLine& line) { declareHookOptions(line); }

int runFinalize(tHostCommandLine& line) {
  int32_t code = 0;
  if (!line.signedNumber("--status", 0, code)) return kExitUsage;

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  tObjectFactory factory(line.report());
  int32_t status = 0;
  const bool called = callFinalizer(factory, line.report(), code, status);
  // Reached whether or not the hook could be called; hookCommandStatus sorts out the two cases.
  framework.unload();
  return hookCommandStatus(line, called, status < 0);
}

}  // namespace

const tCommand kFinalizeCommand = {
    {"finalize",
     "Runs the finalization hook; shows each request the driver performs, then\n"
     "the hook's status.\n",
     nullptr, nullptr, nullptr},
    declareFinalize,
    runFinalize};

}  // namespace nQVHost
