// qvini diff: what a change of the system description file does to each
// chassis, as the component reads both files, and where Windows' profile
// functions would read another address after it.
#pragma once
#include <iosfwd>

#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

// The operands are OLD and NEW, either of them standard input; `verbose`
// lists unchanged chassis too. Exit 0 when no chassis changes, 1 when one
// does, 2 when a file cannot be loaded.
int runDiff(const tQviniOptions& options, bool verbose, std::ostream& out, std::ostream& err);

}  // namespace nQVIni
