/*
 * Implements the initialize and finalize commands on top of the hook calls. Each checks its
 * options first, then loads the module, calls the hook and unloads, so a usage error leaves the
 * module untouched. The two option helpers serve initialize: one folds the chassis number into 32
 * bits, the other sets the Windows directory where the build allows it.
 */
#include "host/hookCalls.h"
#include "host/hostCommands.h"
#include "host/tCommandLine.h"
#include "host/tFramework.h"

#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVHost {

// Chassis numbers are read as signed or unsigned 32-bit values: the slot map
// gives a signed number that the hook uses as unsigned.
bool chassisOption(tOptions& options, int32_t& chassis) {
  // Held in 64 bits because the accepted range, INT32_MIN to UINT32_MAX, fits neither 32-bit type.
  int64_t number = 1;
  const std::string text = options.text("--chassis", "1");
  if (!parseNumber(text, true, INT32_MIN, UINT32_MAX, number)) return false;
  // Keeps the low 32 bits, so "4294967295" and "-1" both end up as -1. On a bad number the
  // function has already returned and chassis is unchanged.
  chassis = static_cast<int32_t>(static_cast<uint32_t>(number));
  return true;
}

// Natively the harness sets the Windows directory; the Windows build uses
// the system's own and takes no directory.
bool windowsDirectoryOption(tCommandLine& line) {
  if (!line.options().has("--windows-dir")) return true;
#if defined(_WIN32)
  line.usageError(
      "--windows-dir is taken by native builds only: this build reads the real Windows "
      "directory (under Wine, drive_c/windows of the prefix)");
  // False tells the caller to stop; the message is already out, so runInitialize just returns
  // kExitUsage.
  return false;
#else
  const std::string directory = line.options().text("--windows-dir", "");
  nQVWINObserver::setWindowsDirectory(directory.c_str());
  return true;
#endif
}

int runInitialize(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  tCommandLine line("initialize", out, err);
  if (!line.parse(arguments, {"--windows-dir", "--chassis", "--status"}, {})) return kExitUsage;
  int32_t chassis = 1;
  int32_t code = 0;
  if (!chassisOption(line.options(), chassis)) return line.usageError("bad number for --chassis");
  if (!line.options().signedNumber("--status", 0, code))
    return line.usageError(line.options().error());
  // Comes before the load, so the directory is set by the time module code can run.
  if (!windowsDirectoryOption(line)) return kExitUsage;

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath())) return kExitFailure;
  const bool called = callInitializer(framework, line.report(), chassis, code);
  framework.unload();
  // Success means the hook was called. The status it ended with goes to the report and does not
  // alter the exit status.
  return called ? kExitSuccess : kExitFailure;
}

int runFinalize(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  tCommandLine line("finalize", out, err);
  if (!line.parse(arguments, {"--status"}, {})) return kExitUsage;
  int32_t code = 0;
  if (!line.options().signedNumber("--status", 0, code))
    return line.usageError(line.options().error());

  // The false turns package watching off, so load and unload print no package events.
  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath())) return kExitFailure;
  const bool called = callFinalizer(framework, line.report(), code);
  framework.unload();
  return called ? kExitSuccess : kExitFailure;
}

}  // namespace nQVHost
