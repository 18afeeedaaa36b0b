#include "tools/qvini/qviniCheck.h"

#include <algorithm>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/analysis/loadFailure.h"
#include "tools/qvini/analysis/tAnalysis.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/output/report.h"
#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/selection/selectedFixes.h"

namespace nQVIni {

int runCheck(const tQviniOptions& options, std::ostream& out) {
  const tCheckFormat format = options.writesSarif    ? tCheckFormat::kSarif
                              : options.writesJson   ? tCheckFormat::kJson
                              : options.writesGithub ? tCheckFormat::kGithub
                                                     : tCheckFormat::kText;
  tCheckReport report(out, format, options.quiet);
  if (options.statistics) report.showCountsOnly();
  for (size_t fileIndex = 0; fileIndex < options.positional.size(); ++fileIndex) {
    const std::string& path = options.positional[fileIndex];
    const nSelection::tKindSet kinds = options.kindsOfFile(fileIndex);
    const std::string name = path == kStandardInput ? kStandardInputName : path;
    const std::unique_ptr<tAnalysis> analysis = analyseFile(path, options.load);
    if (!analysis->loaded()) {
      report.loadFailed(name, analysis->result(), loadFailure(analysis->result()));
      continue;
    }
    // The fixes fix would apply, of the findings made: no second load. Only
    // the SARIF log offers them; the others count them, a tier at a time.
    // One fix per finding, safe or bring-up, in the order of the findings:
    // an unsafe one is no fix to offer a tool that applies them all.
    std::vector<nFix::tDocumentFix> fixes;
    const auto count = [&](nFix::tFixTier tier) {
      std::vector<nFix::tDocumentFix> found;
      if (nFix::documentFixes(*analysis, tier, found).failed()) throw std::bad_alloc();
      // A kind left out or silenced is no fix fix would make.
      nSelection::keepReportedFixes(found, kinds, analysis->bytes());
      if (format == tCheckFormat::kSarif && tier != nFix::tFixTier::kUnsafe)
        for (nFix::tDocumentFix& fix : found) fixes.push_back(std::move(fix));
      return found.size();
    };
    const size_t safe = count(nFix::tFixTier::kSafe);
    const size_t bringUp = count(nFix::tFixTier::kBringUp);
    report.fixable(safe, bringUp, count(nFix::tFixTier::kUnsafe));
    std::stable_sort(fixes.begin(), fixes.end(),
                     [](const nFix::tDocumentFix& a, const nFix::tDocumentFix& b) {
                       return a.finding < b.finding;
                     });
    nSelection::tFileSelection selection(kinds, analysis->bytes(), analysis->lines());
    report.file(name, analysis->account(), analysis->lines(), selection, fixes);
  }
  report.finish();
  if (report.failed()) return kExitFailed;
  return report.warnings() > 0 && !options.exitZero ? kExitWarnings : kExitSuccess;
}

}  // namespace nQVIni
