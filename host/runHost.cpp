/*
 * Picks the command named by the first argument, runs it with the remaining arguments and returns
 * its exit code. Requested help goes to the output stream, while a missing or unknown command
 * prints the usage to the error stream and gives the usage exit code. Memory that runs out inside
 * a command is caught here and reported through that command's own line object.
 */
#include <new>

#include "host/hostCommands.h"

namespace nQVHost {

// The caller chooses the stream, so the same text serves both help and errors. Adjacent literals
// are joined without separators, so each line needs its own \n. A new command or option has to be
// added here by hand, as nothing ties this text to the table in runHost.
void printUsage(std::ostream& out) {
  out << "usage: qv7730-host COMMAND [OPTIONS]\n"
         "\n"
         "Plays the driver framework around the 7730 chassis component: loads the\n"
         "module, creates its hook objects by class name, calls them with a simulated\n"
         "device driver that prints each request it performs, and unloads it.\n"
         "Every command takes --json (one JSON object per line), --module PATH\n"
         "(default: the module beside this program) and --refuse-allocation N: from\n"
         "the moment the module is loaded, the platform memory service refuses its\n"
         "N-th request, counting from 1 and including those made while the module\n"
         "starts.\n"
         "\n"
         "commands:\n"
         "  lifecycle [--threads N] [--exit-loaded]\n"
         "      load, start and join N threads one after another, unload; shows each\n"
         "      package event log call ({\"log\": K}) and each event the package\n"
         "      callback receives ({\"event\": K}), in order. --exit-loaded ends the\n"
         "      process with the module still loaded instead of unloading it: the\n"
         "      system detaches it on the way out, and that is shown too\n"
         "  version --upper X --lower Y [--name TEXT] [--status CODE]\n"
         "      checks the desired range Y..X (decimal or 0x-hex) against the\n"
         "      module's; shows each trace record, then {\"status\": CODE}\n"
         "  initialize [--windows-dir DIR] [--chassis N] [--status CODE]\n"
         "      registers a device as chassis N (default 1) and runs the initialization\n"
         "      hook for it with a status holding CODE (default 0); the hook reads\n"
         "      pxiesys.ini from the Windows directory (a FIFO, a device or a socket\n"
         "      there is refused before the hook runs). Native builds take it from\n"
         "      --windows-dir; the Windows build reads the real Windows directory, which\n"
         "      under Wine is drive_c/windows of the prefix (WINEPREFIX): copy the file\n"
         "      there\n"
         "  finalize [--status CODE]\n"
         "      runs the finalization hook with a status holding CODE (default 0)\n"
         "  session [--windows-dir DIR] [--chassis N]\n"
         "      the whole life of the module: load, version check, initialize,\n"
         "      finalize, unload\n"
         "\n"
         "exit status: 0 done, 1 the module or a class could not be had, the system\n"
         "file is not a file, or memory ran out; 2 usage error\n";
}

int runHost(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  // Every command has this one signature, which is what allows the table to hold them as plain
  // function pointers.
  typedef int (*tCommand)(tCommandLine&, const tArguments&);
  // A plain table: finding the command makes nothing that could run out.
  static const struct {
    const char* name;
    tCommand run;
  } kCommands[] = {
      {"lifecycle", runLifecycle},   {"version", runVersion}, {"finalize", runFinalize},
      {"initialize", runInitialize}, {"session", runSession},
  };
  // This check must come first, because the code below reads arguments[0].
  if (arguments.empty()) {
    printUsage(err);
    return kExitUsage;
  }
  // Only the first argument is compared, so --help after a command name is left to that command's
  // own parsing.
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    printUsage(out);
    return kExitSuccess;
  }
  for (const auto& command : kCommands) {
    // The match is exact and case-sensitive, and it compares against the literal without building
    // a string.
    if (arguments[0] != command.name) continue;
    // The line object lives outside the try block so that the handler can still use it and any
    // report it has made by then. It keeps the name as a pointer, which stays valid because the
    // table holds string literals.
    tCommandLine line(command.name, out, err);
    try {
      // The command gets a copy without its own name: "lifecycle --threads 2" passes on
      // "--threads" and "2". The copy is made inside the try block, so running out of memory here
      // is reported as well.
      return command.run(line, tArguments(arguments.begin() + 1, arguments.end()));
    } catch (const std::bad_alloc&) {
      return line.outOfMemory();
    }
  }
  err << "qv7730-host: unknown command: " << arguments[0] << "\n\n";
  printUsage(err);
  return kExitUsage;
}

}  // namespace nQVHost
