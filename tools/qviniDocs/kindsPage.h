// The page of finding kinds (docs/kinds.md), from qvini's table of kinds.
#pragma once
#include <string>

namespace nQVIniDocs {

std::string kindsPage();

}  // namespace nQVIniDocs
