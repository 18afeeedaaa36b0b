// qvini lsp: the language server over standard input and output.
#pragma once
#include "tools/qvini/qviniCommandLine.h"

namespace nQVIni {

// The command in qvini's table: messages from standard input, answers to the
// command's output; the exit status: 0 after shutdown and exit, 1 after an
// exit without shutdown, an input that ends or lies, or an output that
// cannot be written; 2 a usage error.
extern const tQviniCommand kLspCommand;

}  // namespace nQVIni
