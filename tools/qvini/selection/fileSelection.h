// What becomes of each finding of one file: reported, left out (a kind the
// run does not report), or silenced by a suppression comment (which SARIF
// still lists, marked as suppressed in the source).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/selection/kindSet.h"
#include "tools/qvini/selection/suppressions.h"

namespace nQVIni {
namespace nSelection {

enum class tVerdict { kReported, kLeftOut, kSuppressed };

class tFileSelection {
 public:
  // `kinds`: those the run reports for the file; `bytes`, whose lines
  // `lines` counts, hold its comments.
  tFileSelection(const tKindSet& kinds, std::string_view bytes, const nFix::tLineTable& lines)
      : _kinds(kinds), _suppressions(bytes, lines) {}

  // A finding of `kind` at `line` (an editor's, 0 for the file as a
  // whole); `judge` also marks the comments that silence it as used.
  tVerdict verdict(tFindingId kind, int32_t line) const;
  tVerdict judge(tFindingId kind, int32_t line);

  // The comments that silenced nothing, once every finding is judged; none
  // where unused-ignore is not reported.
  std::vector<tUnusedIgnore> unused() const;

 private:
  tKindSet _kinds;
  tSuppressions _suppressions;
};

}  // namespace nSelection
}  // namespace nQVIni
