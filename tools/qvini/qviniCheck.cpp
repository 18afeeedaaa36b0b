#include "tools/qvini/qviniCheck.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/report.h"
#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniLoad.h"
#include "tools/qvini/selection/selectedFixes.h"

namespace nQVIni {

std::string loadFailure(int32_t result) {
  std::string message = "the loader gives " + std::to_string(result) + ": " + iniResultText(result);
  if (result == iniErrUnsupportedEncoding)
    message += "; save the file as UTF-8 or ANSI, which the loader reads";
  return message;
}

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
    tCheckAccount account(options.flags, options.caseSensitive ? 1 : 0);
    std::string bytes;
    const tLoadedDocument loaded = loadObservedKeeping(options, path, account.observer(), bytes);
    if (loaded.result != 0) {
      report.loadFailed(name, loaded.result, loadFailure(loaded.result));
      continue;
    }
    const nFix::tLineTable lines(bytes);
    account.reportLineEnds(lines, bytes);
    account.finish(*loaded.document);
    std::vector<nFix::tDocumentFix> safe;
    std::vector<nFix::tDocumentFix> bringUp;
    std::vector<nFix::tDocumentFix> unsafe;
    const nLsp::tDocumentSettings settings = {options.flags, !options.noMerge,
                                              options.caseSensitive};
    if (nFix::documentFixes(bytes, settings, nFix::tFixTier::kSafe, safe).failed() ||
        nFix::documentFixes(bytes, settings, nFix::tFixTier::kBringUp, bringUp).failed() ||
        nFix::documentFixes(bytes, settings, nFix::tFixTier::kUnsafe, unsafe).failed())
      throw std::bad_alloc();
    for (std::vector<nFix::tDocumentFix>* tier : {&safe, &bringUp, &unsafe})
      nSelection::keepReportedFixes(*tier, kinds, bytes);
    report.fixable(safe.size(), bringUp.size(), unsafe.size());
    // One fix per finding, safe or bring-up, in the order of the findings:
    // an unsafe one is no fix to offer a tool that applies them all.
    std::vector<nFix::tDocumentFix> fixes(std::move(safe));
    for (nFix::tDocumentFix& fix : bringUp) fixes.push_back(std::move(fix));
    std::stable_sort(fixes.begin(), fixes.end(),
                     [](const nFix::tDocumentFix& a, const nFix::tDocumentFix& b) {
                       return a.finding < b.finding;
                     });
    nSelection::tFileSelection selection(kinds, bytes, lines);
    report.file(name, account, lines, selection, fixes);
  }
  report.finish();
  if (report.failed()) return kExitFailed;
  return report.warnings() > 0 && !options.exitZero ? kExitWarnings : kExitSuccess;
}

}  // namespace nQVIni
