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

struct tDocumentFix {
  tFindingId kind;
  tEditSet edits;
  std::string title;  // what changed and why, as qvini fix says it
};

// The safe fixes of `bytes` loaded with `settings`: each leaves every
// lookup of the component as it was. None when the bytes do not load.
tFixStatus documentFixes(const std::string& bytes, const nLsp::tDocumentSettings& settings,
                         std::vector<tDocumentFix>& fixes);

// The rule of the safe fixes: for every section and tag of either
// document, the component's lookups find the same value in both. False
// also when either does not load.
bool sameLookups(const std::string& before, const std::string& after,
                 const nLsp::tDocumentSettings& settings);

}  // namespace nFix
}  // namespace nQVIni
