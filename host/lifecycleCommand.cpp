#include "host/hostCommands.h"
#include "host/tFramework.h"

namespace nQVHost {

namespace {
// Threads run one after another, so a bound only keeps the journal in size.
const uint32_t kMaxThreads = 1000;
}  // namespace

int runLifecycle(tCommandLine& line, const tArguments& arguments) {
  if (!line.parse(arguments, {"--threads"}, {"--exit-loaded"})) return kExitUsage;
  uint32_t threads = 0;
  if (!line.options().unsignedNumber("--threads", 0, threads)) {
    return line.usageError(line.options().error());
  }
  if (threads > kMaxThreads) return line.usageError("at most 1000 threads");

  tFramework framework(line.report(), true);
  if (!framework.load(line.modulePath(), line.refusedAllocation())) return kExitFailure;
  for (uint32_t i = 0; i < threads; ++i) framework.runThread();
  if (line.options().has("--exit-loaded")) framework.exitLoaded(kExitSuccess);
  framework.unload();
  return kExitSuccess;
}

}  // namespace nQVHost
