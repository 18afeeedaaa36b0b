/*
 * Runs one load with the account observing each line, then completes the account from the bytes
 * and the document. Both entry points share that last step and differ in whether the bytes are
 * given or gathered during the load.
 */
#include "tools/qvini/analysis/tAnalysis.h"

#include <utility>

#include "tools/qvini/analysis/fileLoad.h"

namespace nQVIni {

tAnalysis::tAnalysis(std::string bytes, const tLoadSettings& settings)
    : _bytes(std::move(bytes)),
      _settings(settings),
      _account(settings.flags, settings.caseSensitive ? 1 : 0) {}

void tAnalysis::finishLoad() {
  // After a failed load there is no line table. A result of 0 also means a document exists, since
  // a load without one gives -12.
  if (_loaded.result != 0) return;
  _lines = std::make_unique<nFix::tLineTable>(_bytes);
  _lineEnds = nFix::countLineEnds(*_lines, _bytes);
  _account.reportLineEnds(*_lines, _lineEnds);
  _account.finish(*_loaded.document);
}

std::unique_ptr<tAnalysis> analyse(std::string bytes, const tLoadSettings& settings,
                                   const tLoadWatch& watch) {
  std::unique_ptr<tAnalysis> analysis(new tAnalysis(std::move(bytes), settings));
  const tIniObserver* observer = analysis->_account.observer();
  // The watch receives the account's observer and returns the one the loader will call.
  if (watch) observer = watch(observer);
  analysis->_loaded = loadBytes(analysis->_bytes, settings, observer);
  analysis->finishLoad();
  return analysis;
}

std::unique_ptr<tAnalysis> analyseFile(const std::string& path, const tLoadSettings& settings) {
  std::unique_ptr<tAnalysis> analysis(new tAnalysis(std::string(), settings));
  analysis->_loaded =
      loadObservedKeeping(settings, path, analysis->_account.observer(), analysis->_bytes);
  analysis->finishLoad();
  return analysis;
}

}  // namespace nQVIni
