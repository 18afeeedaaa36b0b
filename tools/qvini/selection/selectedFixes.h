// The fixes of the findings a run reports: a finding left out or silenced
// is not fixed either, by qvini fix or by an editor's fix-all.
#pragma once
#include <string_view>
#include <vector>

#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/selection/kindSet.h"

namespace nQVIni {
namespace nSelection {

// Drops from `fixes`, found on `bytes`, those whose finding the run does
// not report.
void keepReportedFixes(std::vector<nFix::tDocumentFix>& fixes, const tKindSet& kinds,
                       std::string_view bytes);

}  // namespace nSelection
}  // namespace nQVIni
