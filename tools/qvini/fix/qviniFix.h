// qvini fix: the safe fixes of each file applied in passes, each pass
// judged by its rule on a new load, the file written back soundly; then
// what was fixed and why, the findings left, and "N fixed, M left".
#pragma once
#include <iosfwd>
#include <string>

#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

int runFix(const tQviniOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nQVIni
