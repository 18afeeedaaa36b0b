// qvini get: one value, looked up as the component looks it up.
#pragma once
#include <iosfwd>

#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

int runGet(const tQviniOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nQVIni
