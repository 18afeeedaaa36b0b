// The rules that a pass of fixes keeps, each judged on the bytes before and
// after it, both loaded with the component's own loader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/loadSettings.h"
#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

// The rule of the bring-up fixes: each chassis of `named` sends an address
// after, and every other chassis of either document makes of `after` what
// it made of `before`.
bool onlyNamedChassisChange(const std::string& before, const std::string& after,
                            const tLoadSettings& settings, const std::vector<uint32_t>& named);

// A bring-up fix as its rule sees it.
struct tBringUpCandidate {
  const tEditSet* edits;
  uint32_t chassis;            // the chassis it brings up
  const tIniSection* section;  // the section of the line it edits, or null
};

// For each candidate, whether it holds alone: what onlyNamedChassisChange
// says of the bytes with that fix's edits applied, for its chassis. Fixes
// that edit one line each are judged together, in as few loads as their
// keys allow, so that many fixes cost about as much as one. `before`, when
// given, is the document `bytes` already loaded with `settings`, which is
// then not loaded again.
std::vector<bool> bringUpFixesThatHold(const std::string& bytes, const tLoadSettings& settings,
                                       const std::vector<tBringUpCandidate>& candidates,
                                       const tIniDocument* before = nullptr);

// The rule of the safe fixes: for every section and tag of either
// document, the component's lookups find the same value in both. False
// also when either does not load. In every rule a load that finds no memory
// throws std::bad_alloc: a shortage is not a broken rule.
bool sameLookups(const std::string& before, const std::string& after,
                 const tLoadSettings& settings);

}  // namespace nFix
}  // namespace nQVIni
