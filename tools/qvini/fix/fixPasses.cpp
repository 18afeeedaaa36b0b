/*
 * Repeats propose, pick, apply and check on a working copy, each round starting from the bytes the
 * last one left. Accepted rounds fold their edits into one set on the original bytes, and the
 * caller's outcome is written once, after a round that picks nothing.
 */
#include "tools/qvini/fix/fixPasses.h"

#include <new>
#include <utility>

#include "tools/qvini/text/applyEdits.h"

namespace nQVIni {
namespace nFix {

namespace {

tFixStatus fault(tFault kind, std::string message) {
  tFixStatus status;
  status.fault = kind;
  status.message = std::move(message);
  return status;
}

tFixStatus runPasses(const std::string& original, iFixPass& pass, tFixOutcome& outcome,
                     size_t bound) {
  tFixOutcome work;
  work.bytes = original;
  for (;;) {
    std::vector<tEditSet> fixes;
    tFixStatus status = pass.propose(work.bytes, fixes);
    if (status.failed()) return status;
    const tPick pick = pickFixes(fixes);
    // Tested before the bound: with a bound of 16, a seventeenth proposal may still end the work
    // well if nothing is picked from it.
    if (pick.chosen.empty()) break;
    if (work.passes == bound)
      return fault(tFault::kUnsettled, "the fixes do not settle within " + std::to_string(bound) +
                                           " passes: some of them undo others");
    if (!editsFit(pick.edits, work.bytes.size()))
      return fault(tFault::kBadEdit, "a fix edits bytes past the end of the file");
    std::string after = applyEdits(work.bytes, pick.edits);
    if (after == work.bytes)
      return fault(tFault::kNoProgress, "the fixes found change no byte of the file");
    status = pass.check(work.bytes, after, fixes, pick);
    if (status.failed()) return status;
    // Comes before the bytes are replaced, as the picked edits count positions in the bytes this
    // pass began with.
    work.edits = composeEdits(work.edits, work.bytes, pick.edits);
    work.bytes = std::move(after);
    ++work.passes;
  }
  outcome = std::move(work);
  return tFixStatus();
}

}  // namespace

tFixStatus runFixPasses(const std::string& original, iFixPass& pass, tFixOutcome& outcome,
                        size_t bound) {
  // A std::bad_alloc from the pass's own methods also ends here, as a kOutOfMemory status.
  return withMemory([&] { return runPasses(original, pass, outcome, bound); });
}

}  // namespace nFix
}  // namespace nQVIni
