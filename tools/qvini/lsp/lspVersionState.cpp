#include "tools/qvini/lsp/lspVersionState.h"

#include <new>
#include <utility>

#include "tools/qvini/check/account.h"
#include "tools/qvini/text/lineEnds.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/qviniFix.h"
#include "tools/qvini/lsp/lspErrors.h"
#include "tools/qvini/selection/fileSelection.h"
#include "tools/qvini/selection/selectedFixes.h"

namespace nQVIni {
namespace nLsp {

namespace {

void fail(const nFix::tFixStatus& status) {
  if (status.fault == nFix::tFault::kOutOfMemory) throw std::bad_alloc();
  throw tRequestError{kInternalError, status.message};
}

}  // namespace

tVersionState::tVersionState(std::string text) : _text(std::move(text)), _lines(_text) {}

tVersionState::~tVersionState() = default;

void tVersionState::analyse(const tDocumentSettings& settings) {
  if (_analysed) return;
  // Made aside and kept whole, so that a shortage leaves the state as it was.
  auto account = std::make_unique<tCheckAccount>(settings.flags, settings.caseSensitive ? 1 : 0);
  auto headers = std::make_unique<tHeaderWatch>(account->observer());
  tLoadedDocument loaded = loadBytes(_text, settings, headers->observer());
  std::vector<tDiagnosis> diagnoses;
  std::vector<nFix::tDocumentFix> safe;
  std::vector<nFix::tDocumentFix> bringUp;
  std::vector<nFix::tDocumentFix> unsafe;
  if (loaded.result != 0) {
    diagnoses.push_back(loadFailure(loaded.result));
    loaded.document.reset();
  } else {
    // As qvini check does: the line ends as an editor sees them, counted
    // once for the findings and every tier's fixes, then the findings at the
    // lines and columns an editor counts.
    const nFix::tLineEndCounts ends = nFix::countLineEnds(_lines, _text);
    account->reportLineEnds(_lines, ends);
    account->finish(*loaded.document);
    nSelection::tFileSelection selection(settings.kinds, _text, _lines);
    diagnoses = diagnosesOf(*account, _lines, selection);
    for (const nFix::tFixTier tier :
         {nFix::tFixTier::kSafe, nFix::tFixTier::kBringUp, nFix::tFixTier::kUnsafe}) {
      std::vector<nFix::tDocumentFix>& proposed = tier == nFix::tFixTier::kSafe      ? safe
                                                  : tier == nFix::tFixTier::kBringUp ? bringUp
                                                                                     : unsafe;
      const nFix::tFixStatus status =
          nFix::proposeFixes(*account, _text, _lines, ends, settings, tier, proposed);
      if (status.failed()) fail(status);
      // A kind left out or silenced is offered no fix.
      nSelection::keepReportedFixes(proposed, settings.kinds, _text);
    }
  }
  _settings = settings;
  _account = std::move(account);
  _headers = std::move(headers);
  _loaded = std::move(loaded);
  _diagnoses = std::move(diagnoses);
  _safe = std::move(safe);
  _bringUp = std::move(bringUp);
  _unsafe = std::move(unsafe);
  _bringUpJudged = false;
  _fixAll.reset();
  _lookup.reset();
  _analysed = _loaded.result != iniErrOutOfMemory && !_headers->lost();
}

const tIniDocument* tVersionState::document() const { return _loaded.document.get(); }

const tChassisLookup& tVersionState::chassisLookup() const {
  if (!_lookup) _lookup = std::make_unique<tChassisLookup>(*document());
  return *_lookup;
}

int32_t tVersionState::loaderLineAt(size_t lineStart) const {
  if (!document()) return 0;
  // The loader's lines begin in the order of their bytes.
  int32_t low = 1;
  int32_t high = _account->lineCount();
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int64_t offset = _account->offsetOfLine(middle);
    if (offset >= 0 && static_cast<uint64_t>(offset) == lineStart) return middle;
    if (offset < 0 || static_cast<uint64_t>(offset) > lineStart)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return 0;
}

const std::vector<nFix::tDocumentFix>& tVersionState::held(nFix::tFixTier tier) {
  // Only the bring-up fixes are judged by a load of their own; the unsafe
  // ones keep the lookups as the safe ones do.
  if (tier != nFix::tFixTier::kBringUp || _bringUpJudged) return proposed(tier);
  // Without a candidate there is nothing to load the fixed bytes for.
  if (document() && !_bringUp.empty()) {
    std::vector<nFix::tDocumentFix> judged = _bringUp;
    const nFix::tFixStatus status = nFix::keepFixesThatHold(*_account, _text, _settings, judged);
    if (status.failed()) fail(status);
    _bringUp = std::move(judged);
  }
  _bringUpJudged = true;
  return _bringUp;
}

const tFixAll& tVersionState::fixAll() {
  if (_fixAll) return *_fixAll;
  auto made = std::make_unique<tFixAll>();
  // qvini fix's first pass finds the safe fixes found here: without them it
  // has nothing to do.
  if (!_safe.empty()) {
    std::vector<tAppliedFix> applied;
    nFix::tFixOutcome outcome;
    const nFix::tFixStatus status =
        fixBytes(_text, _settings, {false, false, _settings.kinds}, outcome, applied);
    if (status.failed()) fail(status);
    made->edits = std::move(outcome.edits);
    made->count = applied.size();
  }
  _fixAll = std::move(made);
  return *_fixAll;
}

}  // namespace nLsp
}  // namespace nQVIni
