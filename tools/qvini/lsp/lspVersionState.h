// What the server loads of one version of a document, once, and keeps while
// that version is open: its text and line table, the loaded document,
// check's account of the load with its findings as diagnoses, the headers
// the loader saw, the fixes the findings propose, and what code actions
// first judged of them: the bring-up fixes that hold and "fix all safe".
// Hover, definition, the outline and code actions read it and load nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/fix/fixPasses.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/lsp/lspDiagnose.h"
#include "tools/qvini/lsp/lspDocumentSettings.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/lsp/lspHeaderWatch.h"

namespace nQVIni {

class tCheckAccount;
class tChassisLookup;

namespace nLsp {

// "fix all safe": the edits of qvini fix's own passes, and how many fixes.
struct tFixAll {
  nFix::tEditSet edits;
  size_t count = 0;
};

class tVersionState {
 public:
  explicit tVersionState(std::string text);
  ~tVersionState();
  tVersionState(const tVersionState&) = delete;
  tVersionState& operator=(const tVersionState&) = delete;

  // Loads the text and finds what check finds, then the fixes that the
  // findings propose. A shortage throws std::bad_alloc and leaves the
  // state as it was; a load that found no memory gives its diagnosis, and
  // the next analyse() loads again.
  void analyse(const tDocumentSettings& settings);
  // Whether what analyse() made is kept.
  bool analysed() const { return _analysed; }

  const std::string& text() const { return _text; }
  const nFix::tLineTable& lines() const { return _lines; }
  // The loaded document, null when the load failed.
  const tIniDocument* document() const;
  // Check's account of the load; only with a document.
  const tCheckAccount& account() const { return *_account; }
  // One per finding, in check's order; the failed load's one without a document.
  const std::vector<tDiagnosis>& diagnoses() const { return _diagnoses; }
  // The loader's number for the line that begins at byte `lineStart`, 0
  // when no line begins there.
  int32_t loaderLineAt(size_t lineStart) const;
  // The component's lookups of chassis in the document, made the first
  // time; only with a document.
  const tChassisLookup& chassisLookup() const;
  // The header on the loader's line `line`, or null.
  const tHeaderLine* headerOn(int32_t line) const { return _headers->headerOn(line); }

  // The fixes of `tier` that the findings propose, each naming its finding.
  const std::vector<nFix::tDocumentFix>& proposed(nFix::tFixTier tier) const {
    return tier == nFix::tFixTier::kSafe      ? _safe
           : tier == nFix::tFixTier::kBringUp ? _bringUp
                                              : _unsafe;
  }
  // Those of them that hold under their tier's rule, judged the first time.
  // A failure throws: std::bad_alloc, or tRequestError.
  const std::vector<nFix::tDocumentFix>& held(nFix::tFixTier tier);
  // "fix all safe", made the first time.
  const tFixAll& fixAll();

 private:
  std::string _text;
  nFix::tLineTable _lines;
  tDocumentSettings _settings = {};
  bool _analysed = false;
  std::unique_ptr<tCheckAccount> _account;
  std::unique_ptr<tHeaderWatch> _headers;
  tLoadedDocument _loaded = {nullptr, 0};
  std::vector<tDiagnosis> _diagnoses;
  std::vector<nFix::tDocumentFix> _safe;
  std::vector<nFix::tDocumentFix> _bringUp;
  std::vector<nFix::tDocumentFix> _unsafe;
  bool _bringUpJudged = false;
  std::unique_ptr<tFixAll> _fixAll;
  mutable std::unique_ptr<tChassisLookup> _lookup;
};

}  // namespace nLsp
}  // namespace nQVIni
