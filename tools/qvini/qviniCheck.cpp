/*
 * Loads each named file with an observer attached and passes what it gathered to one report that
 * covers the whole run. A file that fails to load is reported and skipped, so the ones after it
 * are still checked. The exit status is settled after the last file: a failed load outranks
 * warnings, and warnings outrank success.
 */
#include "tools/qvini/qviniCheck.h"

#include <ostream>

#include "ini/ini.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/report.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniLoad.h"

namespace nQVIni {

std::string loadFailure(int32_t result) {
  std::string message = "the loader gives " + std::to_string(result) + ": " + iniResultText(result);
  if (result == iniErrUnsupportedEncoding)
    message += "; save the file as UTF-8 or ANSI, which the loader reads";
  return message;
}

int runCheck(const tQviniOptions& options, std::ostream& out) {
  const tCheckFormat format = options.writesSarif  ? tCheckFormat::kSarif
                              : options.writesJson ? tCheckFormat::kJson
                                                   : tCheckFormat::kText;
  tCheckReport report(out, format, options.quiet, options.positional.size() > 1);
  for (const std::string& path : options.positional) {
    const std::string name = path == kStandardInput ? kStandardInputName : path;
    tCheckAccount account(options.flags, options.caseSensitive ? 1 : 0);
    std::string bytes;
    // The account is made first because the load takes its observer; `bytes` comes back filled,
    // and the line table below is built from it.
    const tLoadedDocument loaded = loadObservedKeeping(options, path, account.observer(), bytes);
    if (loaded.result != 0) {
      report.loadFailed(name, loaded.result, loadFailure(loaded.result));
      continue;
    }
    const nFix::tLineTable lines(bytes);
    account.reportLineEnds(lines, bytes);
    account.finish(*loaded.document);
    report.file(name, account, lines);
  }
  report.finish();
  if (report.failed()) return kExitFailed;
  return report.warnings() > 0 ? kExitWarnings : kExitSuccess;
}

}  // namespace nQVIni
