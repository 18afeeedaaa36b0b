// qvini check: what the component will make of each file, and where Windows'
// own profile functions would read it otherwise. Text output follows the
// GCC diagnostic format; --json gives one object per finding, --sarif one
// SARIF log.
#pragma once
#include <iosfwd>

#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

int runCheck(const tQviniOptions& options, std::ostream& out);

}  // namespace nQVIni
