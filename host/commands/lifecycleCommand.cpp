/*
 * Loads the module, runs the threads asked for while it is loaded, and ends either by unloading it
 * or by leaving the process with it still loaded. No hook is called here.
 */
#include "host/commands/hostCommands.h"
#include "host/framework/tFramework.h"

namespace nQVHost {

namespace {

// Threads run one after another, so a bound only keeps the journal in size.
const uint32_t kMaxThreads = 1000;

void declareLifecycle(tHostCommandLine& line) {
  line.valueOption("--threads", "N",
                   "start and join N threads one after another\n"
                   "while the module is loaded (default 0, at most\n"
                   "1000)");
  line.flagOption("--exit-loaded",
                  "end the process with the module still loaded\n"
                  "instead of unloading it: the system detaches it\n"
                  "on the way out, and that is shown too");
}

int runLifecycle(tHostCommandLine& line) {
  uint32_t threads = 0;
  if (!line.unsignedNumber("--threads", 0, threads)) return kExitUsage;
  // 1000 passes and 1001 is refused. The number also stands as text in this message and in the
  // option's help, so all three change together.
  if (threads > kMaxThreads) return line.usageError("at most 1000 threads");

  tFramework framework(line.report(), true);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  for (uint32_t i = 0; i < threads; ++i) framework.runThread();
  // finish is an argument, so it runs before exitLoaded: output that could not be written is still
  // reported and turns the process's exit status into a failure.
  if (line.has("--exit-loaded")) framework.exitLoaded(line.finish(kExitSuccess));
  framework.unload();
  return kExitSuccess;
}

}  // namespace

const tCommand kLifecycleCommand = {
    {"lifecycle",
     "Loads the module, starts and joins the threads, and unloads it; shows\n"
     "each package event log call ({\"log\": K}) and each event the package\n"
     "callback receives ({\"event\": K}), in order.\n",
     nullptr, nullptr, nullptr},
    declareLifecycle,
    runLifecycle};

}  // namespace nQVHost
