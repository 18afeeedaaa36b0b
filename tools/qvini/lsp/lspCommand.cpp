#include "tools/qvini/lsp/lspCommand.h"

#include <csignal>
#include <new>
#include <ostream>

#include "tools/qvini/lsp/lspServer.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniHeap.h"
#include "tools/qvini/qviniLoad.h"
#include "tools/qvini/qviniOptions.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQVIni {

namespace {

const char* const kLspHelp =
    "usage: qvini lsp [--flags N] [--no-merge] [--case-sensitive] [--refuse-allocation N]\n"
    "\n"
    "Serves the Language Server Protocol over standard input and output, for\n"
    "editors: the findings of qvini check on each open document as its\n"
    "diagnostics (on open, change and save), and its sections and items as its\n"
    "outline. Positions count UTF-16 code units, or bytes when the editor offers\n"
    "utf-8. The options set each document before its load, as for check.\n"
    "\n"
    "Exit status: 0 after shutdown and exit; 1 after exit without shutdown, or\n"
    "when the input ends, a message's header lies, or the output cannot be\n"
    "written; 2 usage error.\n";

}  // namespace

int runLsp(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
           std::ostream& err) {
  try {
    tQviniOptions options;
    std::string problem;
    if (!parseOptions(arguments, options, problem)) {
      err << "qvini: " << problem << "\n" << kLspHelp;
      return kExitUsage;
    }
    if (options.helpAsked) {
      out << kLspHelp;
      return kExitSuccess;
    }
    if (!options.positional.empty()) {
      err << "qvini: lsp takes no FILE: the editor sends the documents\n" << kLspHelp;
      return kExitUsage;
    }
#ifdef SIGPIPE
    // An editor that goes away closes the pipe: the write fails and the
    // server ends with 1 instead of being killed.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const tAllocationRefusal refusal(options.refuseAllocation);
    nLsp::tLspServer server(out, err, {options.flags, !options.noMerge, options.caseSensitive},
                            QVINI_VERSION);
    return server.serve(in);
  } catch (const std::bad_alloc&) {
    err << "qvini: " << kOutOfMemoryText << "\n";
    return kExitFailed;
  }
}

}  // namespace nQVIni
