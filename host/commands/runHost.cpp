#include <new>
#include <string>

#include "host/commands/hostCommands.h"
#include "common/commandTable.h"

namespace nQVHost {

namespace {

// This table serves both the lookup in runProgram and the command list in printUsage, so an entry
// added here shows up in both.
const tCommand* const kCommands[] = {
    &kLifecycleCommand, &kVersionCommand, &kInitializeCommand, &kFinalizeCommand, &kSessionCommand,
};

// The program's own output (help, version): exit 1 when it was lost.
int finishOutput(std::ostream& out, std::ostream& err) {
  // Buffered text may fail only when it is written out, so the stream is flushed before its state
  // is tested.
  out.flush();
  if (!out.fail()) return kExitSuccess;
  err << kProgram << ": the output could not be written\n";
  return kExitFailure;
}

int runProgram(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  // Without a command the usage text goes to err with kExitUsage; --help prints the same text to
  // out and can succeed.
  if (arguments.empty()) {
    printUsage(err);
    return kExitUsage;
  }
  const std::string& first = arguments[0];
  if (first == "--help" || first == "-h" || first == "help") {
    printUsage(out);
    return finishOutput(out, err);
  }
  if (first == "--version") {
    out << kProgram << " " << QV_PRODUCT_VERSION << "\n";
    return finishOutput(out, err);
  }
  const tCommand* command = nQVCommon::findCommand(kCommands, first);
  if (command != nullptr) {
    // The whole argument list is passed on, with the command's name still at index 0.
    return nQVCommon::runCommand(*command, arguments, out, err);
  }
  err << kProgram << ": unknown command: " << first << "\n\n";
  printUsage(err);
  return kExitUsage;
}

}  // namespace

void printUsage(std::ostream& out) {
  std::string text =
      "usage: qv7730-host COMMAND [OPTIONS]\n"
      "       qv7730-host --help | --version\n"
      "\n"
      "Plays the driver framework around the 7730 chassis component: loads the\n"
      "module, creates its hook objects by class name, calls them with a simulated\n"
      "device driver that prints each request it performs, and unloads it.\n"
      "Every command takes --json (one JSON object per line) and --module PATH\n"
      "(default: the module beside this program). 'qv7730-host COMMAND --help'\n"
      "shows the options of a command in full.\n"
      "\n";
  text += nQVCommon::commandList(kCommands, out);
  out << text << "\n" << exitStatusHelp(true);
}

int runHost(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  try {
    return runProgram(arguments, out, err);
  } catch (const std::bad_alloc&) {
    // The help could not be made.
    err << kProgram << ": out of memory\n";
    return kExitFailure;
  }
}

}  // namespace nQVHost
