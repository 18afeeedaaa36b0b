// The fixes of one document's bytes, each with its edits on those bytes and
// a title that says what it changes and why: what qvini fix applies in a
// pass, and what an editor may offer as actions. Each fix comes from a
// finding of the check, made of the loader's own account of one load.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/fix/fixStatus.h"
#include "tools/qvini/fix/tEditSet.h"
#include "tools/qvini/lsp/lspDocumentLoad.h"

namespace nQVIni {
namespace nFix {

// Safe fixes leave every lookup of the component as it was; bring-up
// fixes change what one chassis reads, where one repair plainly brings it
// up.
enum class tFixTier { kSafe, kBringUp };

struct tDocumentFix {
  tFindingId kind;
  tEditSet edits;
  std::string title;     // what changed and why, as qvini fix says it
  uint32_t chassis = 0;  // the chassis a bring-up fix brings up
  size_t at = 0;         // where its finding stands: the start of the finding's line
  size_t finding = 0;    // the index of its finding among the check's
};

// The fixes of one tier of `bytes` loaded with `settings`. None when the
// bytes do not load.
tFixStatus documentFixes(const std::string& bytes, const nLsp::tDocumentSettings& settings,
                         tFixTier tier, std::vector<tDocumentFix>& fixes);

// The rule of the bring-up fixes: each chassis of `named` sends an address
// after, and every other chassis of either
// document makes of `after` what it made of `before`.
bool onlyNamedChassisChange(const std::string& before, const std::string& after,
                            const nLsp::tDocumentSettings& settings,
                            const std::vector<uint32_t>& named);

// The rule of the safe fixes: for every section and tag of either
// document, the component's lookups find the same value in both. False
// also when either does not load. In both rules a load that finds no memory
// throws std::bad_alloc: a shortage is not a broken rule.
bool sameLookups(const std::string& before, const std::string& after,
                 const nLsp::tDocumentSettings& settings);

}  // namespace nFix
}  // namespace nQVIni
