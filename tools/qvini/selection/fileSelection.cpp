/*
 * Asks the run's kinds first and the file's suppression comments only for a kind that is reported,
 * so that a finding left out never marks a comment as used when it is judged.
 */
#include "tools/qvini/selection/fileSelection.h"

namespace nQVIni {
namespace nSelection {

tVerdict tFileSelection::verdict(tFindingId kind, int32_t line) const {
  if (!holds(_kinds, kind)) return tVerdict::kLeftOut;
  return _suppressions.silences(kind, line) ? tVerdict::kSuppressed : tVerdict::kReported;
}

tVerdict tFileSelection::judge(tFindingId kind, int32_t line) {
  if (!holds(_kinds, kind)) return tVerdict::kLeftOut;
  return _suppressions.silence(kind, line) ? tVerdict::kSuppressed : tVerdict::kReported;
}

std::vector<tUnusedIgnore> tFileSelection::unused() const {
  if (!holds(_kinds, tFindingId::kUnusedIgnore)) return {};
  return _suppressions.unused(_kinds);
}

}  // namespace nSelection
}  // namespace nQVIni
