// The fixes of one document's bytes, each with its edits on those bytes and
// a title that says what it changes and why: what qvini fix applies in a
// pass, and what an editor may offer as actions. Each fix comes from a
// finding of the check, made of the loader's own account of one load.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/fix/fixRules.h"
#include "tools/qvini/fix/fixStatus.h"
#include "tools/qvini/fix/lineEnds.h"
#include "tools/qvini/fix/tEditSet.h"
#include "tools/qvini/fix/tLineTable.h"
#include "tools/qvini/analysis/tLoadSettings.h"

namespace nQVIni {

class tAnalysis;
class tCheckAccount;

namespace nFix {

// Safe fixes leave every lookup of the component as it was and drop no
// value but one the loader keeps all the same; bring-up fixes change what
// one chassis reads, where one repair plainly brings it up; unsafe fixes
// leave the lookups too but drop a value that differs from the one kept,
// which its author may have meant, and are applied only when asked for.
enum class tFixTier { kSafe, kBringUp, kUnsafe };

struct tDocumentFix {
  tFindingId kind;
  tEditSet edits;
  std::string title;     // what changed and why, as qvini fix says it
  uint32_t chassis = 0;  // the chassis a bring-up fix brings up
  size_t at = 0;         // where its finding stands: the start of the finding's line
  size_t finding = 0;    // the index of its finding among the check's
  // The further chassis it brings up: a file that the loader read as
  // nothing and now reads brings up every chassis it describes.
  std::vector<uint32_t> moreChassis = {};
  // It moves items from one section to another (a header restored), so
  // that what it brings up holds only on the bytes it was judged on: a
  // pass applies it alone.
  bool alone = false;
};

// A chassis with two bring-up repairs or more that each bring it up: none
// is applied, as which one was meant is its author's choice.
struct tUndecidedRepairs {
  uint32_t chassis = 0;
  std::vector<const tDocumentFix*> repairs;  // into the fixes found, in file order
};

// Every chassis a bring-up fix brings up.
std::vector<uint32_t> chassisBroughtUp(const tDocumentFix& fix);

// The fixes of one tier that a finished check of `bytes` finds, its line
// ends reported on `editor` (the bytes' table); bring-up fixes not yet judged.
tFixStatus proposeFixes(const tCheckAccount& account, const std::string& bytes,
                        const tLineTable& editor, const tLoadSettings& settings, tFixTier tier,
                        std::vector<tDocumentFix>& fixes);
// The same, with the line ends already counted on `editor`.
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
