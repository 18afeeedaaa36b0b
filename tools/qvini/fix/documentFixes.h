// The fixes of one document's bytes, each with its edits on those bytes and
// a title that says what it changes and why: what qvini fix applies in a
// pass, and what an editor may offer as actions. Each fix comes from a
// finding of the check, made of the loader's own account of one load.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/check/rules/ruleFix.h"
#include "tools/qvini/fix/fixRules.h"
#include "tools/qvini/fix/fixStatus.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/loadSettings.h"
#include "tools/qvini/text/lineEnds.h"
#include "tools/qvini/text/tEditSet.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {

class tAnalysis;
class tCheckAccount;

namespace nFix {

// A chassis with two bring-up repairs or more that each bring it up: none
// is applied, as which one was meant is its author's choice.
struct tUndecidedRepairs {
  uint32_t chassis = 0;
  std::vector<const tDocumentFix*> repairs;  // into the fixes found, in file order
};

// Every chassis a bring-up fix brings up.
std::vector<uint32_t> chassisBroughtUp(const tDocumentFix& fix);

// The fixes of one tier that a finished check of `bytes` finds, with
// `ends` the line ends counted on `editor` (the bytes' table) for the
// check; bring-up fixes not yet judged.
tFixStatus proposeFixes(const tCheckAccount& account, const std::string& bytes,
                        const tLineTable& editor, const tLineEndCounts& ends,
                        const tLoadSettings& settings, tFixTier tier,
                        std::vector<tDocumentFix>& fixes);

// Of the bring-up fixes proposed on `bytes`, those that bring their chassis
// up alone, as their rule judges them on loads of the fixed bytes; `loaded`,
// when given, is the document of `bytes`, which is then not loaded again.
tFixStatus keepFixesThatHold(const tCheckAccount& account, const std::string& bytes,
                             const tLoadSettings& settings, std::vector<tDocumentFix>& fixes,
                             const tIniDocument* loaded = nullptr);

// The fixes of one tier of an analysis, on its bytes; none when they did
// not load. The bring-up fixes are judged by loads of the fixed bytes, only
// when there are some. For the bring-up tier, the repairs left undecided go
// to `undecided`, and the fixes left out of `fixes` stay in `open` for it
// to point into.
tFixStatus documentFixes(const tAnalysis& analysis, tFixTier tier,
                         std::vector<tDocumentFix>& fixes);
tFixStatus documentFixes(const tAnalysis& analysis, tFixTier tier, std::vector<tDocumentFix>& fixes,
                         std::vector<tDocumentFix>& open,
                         std::vector<tUndecidedRepairs>& undecided);

}  // namespace nFix
}  // namespace nQVIni
