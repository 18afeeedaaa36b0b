// The rules that a pass of fixes keeps, each judged on the bytes before and
// after it, both loaded with the component's own loader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qvini/lsp/lspDocumentLoad.h"

namespace nQVIni {
namespace nFix {

// The rule of the bring-up fixes: each chassis of `named` sends an address
// after, and every other chassis of either document makes of `after` what
// it made of `before`.
bool onlyNamedChassisChange(const std::string& before, const std::string& after,
                            const nLsp::tDocumentSettings& settings,
                            const std::vector<uint32_t>& named);

// The rule of the safe fixes: for every section and tag of either
// document, the component's lookups find the same value in both. False
// also when either does not load.
bool sameLookups(const std::string& before, const std::string& after,
                 const nLsp::tDocumentSettings& settings);

}  // namespace nFix
}  // namespace nQVIni
