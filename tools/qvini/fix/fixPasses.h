// Fixes applied in passes: each pass asks for the fixes of the bytes the
// last one left, applies those that do not overlap, and has the result
// judged by the pass's rule; a pass whose result breaks the rule ends the
// work with an error and nothing is kept. The passes end when no fix is
// found, or with an error when they do not end within their bound.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/qvini/fix/fixStatus.h"
#include "tools/qvini/fix/pickFixes.h"
#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

// What the passes ask of the kinds of fix at work.
class iFixPass {
 public:
  virtual ~iFixPass() = default;
  // The fixes of `bytes`, each one set of edits on them; none when
  // nothing is left to fix.
  virtual tFixStatus propose(const std::string& bytes, std::vector<tEditSet>& fixes) = 0;
  // Judges a pass: `after` is `before` with the fixes of `pick` applied
  // (indexes into what propose gave). A failed status refuses the pass.
  virtual tFixStatus check(const std::string& before, const std::string& after,
                           const std::vector<tEditSet>& fixes, const tPick& pick) = 0;
};

// A file needs a few passes at most (a fix that waited, then one that the
// first made possible); many more mean that fixes undo each other.
constexpr size_t kFixPassBound = 16;

struct tFixOutcome {
  std::string bytes;  // the bytes after the last pass
  tEditSet edits;     // every pass's edits as one set on the original bytes
  size_t passes = 0;  // passes that changed bytes
};

// Runs passes over `original` until none finds a fix, at most `bound` of
// them. On an error `outcome` is left as it was.
tFixStatus runFixPasses(const std::string& original, iFixPass& pass, tFixOutcome& outcome,
                        size_t bound = kFixPassBound);

}  // namespace nFix
}  // namespace nQVIni
