// qvini check: what the component will make of a file, and where Windows'
// own profile functions would read it otherwise. Text output follows the
// GCC diagnostic format; --json gives one object per finding.
#pragma once
#include <iosfwd>

#include "tools/qvini/qviniOptions.h"

namespace nQvini {

int runCheck(const tQviniOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nQvini
