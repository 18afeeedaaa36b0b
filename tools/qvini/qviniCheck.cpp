#include "tools/qvini/qviniCheck.h"

#include <algorithm>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

#include "tools/qvini/analysis/loadFailure.h"
#include "tools/qvini/analysis/tAnalysis.h"
#include "tools/qvini/check/report.h"
#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniLoad.h"

namespace nQVIni {

int runCheck(const tQviniOptions& options, std::ostream& out) {
  const tCheckFormat format = options.writesSarif    ? tCheckFormat::kSarif
                              : options.writesJson   ? tCheckFormat::kJson
                              : options.writesGithub ? tCheckFormat::kGithub
                                                     : tCheckFormat::kText;
  tCheckReport report(out, format, options.quiet);
  for (const std::string& path : options.positional) {
    const std::string name = path == kStandardInput ? kStandardInputName : path;
    const std::unique_ptr<tAnalysis> analysis = analyseFile(path, options.load);
    if (!analysis->loaded()) {
      report.loadFailed(name, analysis->result(), loadFailure(analysis->result()));
      continue;
    }
    // The fixes fix would apply, of the findings made: no second load.
    std::vector<nFix::tDocumentFix> safe;
    std::vector<nFix::tDocumentFix> bringUp;
    std::vector<nFix::tDocumentFix> unsafe;
    if (nFix::documentFixes(*analysis, nFix::tFixTier::kSafe, safe).failed() ||
        nFix::documentFixes(*analysis, nFix::tFixTier::kBringUp, bringUp).failed() ||
        nFix::documentFixes(*analysis, nFix::tFixTier::kUnsafe, unsafe).failed())
      throw std::bad_alloc();
    report.fixable(safe.size(), bringUp.size(), unsafe.size());
    // One fix per finding, safe or bring-up, in the order of the findings:
    // an unsafe one is no fix to offer a tool that applies them all.
    std::vector<nFix::tDocumentFix> fixes(std::move(safe));
    for (nFix::tDocumentFix& fix : bringUp) fixes.push_back(std::move(fix));
    std::stable_sort(fixes.begin(), fixes.end(),
                     [](const nFix::tDocumentFix& a, const nFix::tDocumentFix& b) {
                       return a.finding < b.finding;
                     });
    report.file(name, analysis->account(), analysis->lines(), fixes);
  }
  report.finish();
  if (report.failed()) return kExitFailed;
  return report.warnings() > 0 ? kExitWarnings : kExitSuccess;
}

}  // namespace nQVIni
