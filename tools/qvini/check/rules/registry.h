// The rules of qvini check, made afresh for each load. Their order is the
// order they finish in: a rule that reads what another makes of the loaded
// document comes after it.
#pragma once
#include <memory>
#include <vector>

#include "tools/qvini/check/rules/rule.h"

namespace nQVIni {

std::vector<std::unique_ptr<iRule>> makeRules();

}  // namespace nQVIni
