/*
 * Runs the language server as one of qvini's commands: it refuses operands, prepares the process,
 * and lets the server read standard input until it returns the exit status. The command's entry
 * ties the help text to the function that declares the options and the one that runs.
 */
#include "tools/qvini/lsp/lspCommand.h"

#include <csignal>
#include <iostream>
#include <ostream>

#include "tools/qvini/lsp/lspServer.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniHeap.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/qviniCommandLine.h"
#include "tools/qvini/qviniOptions.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQVIni {

namespace {

// A usage error returns before anything in the process changes; from there on, ignoring SIGPIPE
// holds for the whole process, not just for the server.
int runLspCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  if (!options.positional.empty())
    return line.usageError("lsp takes no FILE: the editor sends the documents");
#ifdef SIGPIPE
  // An editor that goes away closes the pipe: the write fails and the
  // server ends with 1 instead of being killed.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // Declared ahead of the server, so it exists while the server is built and, as locals are
  // destroyed in reverse order, outlives it.
  const tAllocationRefusal refusal(options.refuseAllocation);
  nLsp::tLspServer server(line.out(), line.err(), options.load, QVINI_VERSION);
  // The selection is handed over before serve(), which does not return until the session is over.
  server.choose(options.selection);
  return server.serve(std::cin);
}

void declareLsp(tQviniCommandLine& line) {
  line.declareSelectionOptions(false);
  line.declareOperands("");
}

}  // namespace

// A const at namespace scope is private to its file by default; the extern declaration in
// lspCommand.h gives this one a name that other files can link to. Its members are filled by
// position, so their order must match tQviniCommand.
const tQviniCommand kLspCommand = {
    {"lsp",
     "Serves the Language Server Protocol over standard input and output,\n"
     "for editors: the findings of qvini check on each open document as its\n"
     "diagnostics (on open, change and save), its sections and items as its\n"
     "outline, hover on a chassis's slot-1 header or address item, go to\n"
     "definition from a chassis's headers and findings, and the fixes of\n"
     "qvini fix as quick fixes and a \"fix all safe\" action. Positions count\n"
     "UTF-16 code units, or bytes when the editor offers utf-8. A file:\n"
     "document's byte-order mark, NUL bytes and line ends are read from the\n"
     "file on disk. The options set each document before its load, and\n"
     "choose the kinds it reports and fixes, as for check; without --select or\n"
     "--ignore, those of the qvini.ini nearest at or above a file: document's\n"
     "folder, read again with each change.\n",
     nullptr, "qvini lsp\n",
     "exit status:\n"
     "  0  after shutdown and exit\n"
     "  1  after exit without shutdown, or when the input ends, a message's\n"
     "     header lies, or the output cannot be written\n"
     "  2  usage error\n"},
    declareLsp,
    runLspCommand};

}  // namespace nQVIni
