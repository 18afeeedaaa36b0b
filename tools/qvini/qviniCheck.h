// qvini check: what the component will make of each file, and where Windows'
// own profile functions would read it otherwise. Text output follows the
// GCC diagnostic format; --json gives one object per finding, --sarif one
// SARIF log.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

// What a failed load says: the loader's code, its text, and the remedy.
std::string loadFailure(int32_t result);

int runCheck(const tQviniOptions& options, std::ostream& out);

}  // namespace nQVIni
