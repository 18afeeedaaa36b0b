// qvini chassis: one line for each chassis a file describes, what
// initializing it sends or that it records an error, and why.
#pragma once
#include <iosfwd>

#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

// The first operand is the file, or standard input; --json gives one object
// per chassis. Exit 0, or 1 when the file cannot be loaded.
int runChassis(const tQviniOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nQVIni
