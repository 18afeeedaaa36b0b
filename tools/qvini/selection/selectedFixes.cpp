/*
 * Drops each fix whose kind, at the line where the fix starts, does not get the verdict reported;
 * the const `verdict` is asked, so no comment is marked as used.
 */
#include "tools/qvini/selection/selectedFixes.h"

#include <algorithm>

#include "tools/qvini/selection/fileSelection.h"

namespace nQVIni {
namespace nSelection {

void keepReportedFixes(std::vector<nFix::tDocumentFix>& fixes, const tKindSet& kinds,
                       std::string_view bytes) {
  // Without fixes, the line table and the reading of the comments are spared.
  if (fixes.empty()) return;
  const nFix::tLineTable lines(bytes);
  const tFileSelection selection(kinds, bytes, lines);
  fixes.erase(std::remove_if(fixes.begin(), fixes.end(),
                             [&](const nFix::tDocumentFix& fix) {
                               const auto line = static_cast<int32_t>(lines.position(fix.at).line);
                               return selection.verdict(fix.kind, line) != tVerdict::kReported;
                             }),
              fixes.end());
}

}  // namespace nSelection
}  // namespace nQVIni
