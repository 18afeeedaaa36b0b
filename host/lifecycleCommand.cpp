#include "host/hostCommands.h"
#include "host/tCommandLine.h"
#include "host/tFramework.h"

namespace nQVHost {

namespace {
// Threads run one after another, so a bound only keeps the journal in size.
const uint32_t kMaxThreads = 1000;
}  // namespace

int runLifecycle(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  tCommandLine line("lifecycle", out, err);
  if (!line.parse(arguments, {"--threads"}, {})) return kExitUsage;
  uint32_t threads = 0;
  if (!line.options().unsignedNumber("--threads", 0, threads)) {
    return line.usageError(line.options().error());
  }
  if (threads > kMaxThreads) return line.usageError("at most 1000 threads");

  tFramework framework(line.report(), true);
  if (!framework.load(line.modulePath())) return kExitFailure;
  for (uint32_t i = 0; i < threads; ++i) framework.runThread();
  framework.unload();
  return kExitSuccess;
}

}  // namespace nQVHost
