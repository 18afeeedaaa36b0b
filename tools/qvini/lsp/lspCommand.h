// qvini lsp: the language server over standard input and output.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace nQVIni {

// The command line from "lsp" on; messages from `in`, to `out`; the exit
// status: 0 after shutdown and exit, 1 after an exit without shutdown, an
// input that ends or lies, or an output that cannot be written; 2 a usage error.
int runLsp(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace nQVIni
