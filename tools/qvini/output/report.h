// How qvini check prints its findings: GCC's diagnostic format, one JSON
// object per finding, one SARIF 2.1.0 log for the whole run, or GitHub
// Actions' workflow commands, which a job's log turns into annotations of
// the files' lines. Each text, JSON or annotation finding is written as it is printed, so that no
// such output is held whole in memory; the SARIF log is one document, which a consumer takes whole
// or not at all, so it is made whole before any of it is written (tHeldOutput).
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/qvini/check/account.h"
#include "tools/qvini/output/heldOutput.h"
#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/selection/fileSelection.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {

enum class tCheckFormat { kText, kJson, kSarif, kGithub };

class tCheckReport {
 public:
  tCheckReport(std::ostream& out, tCheckFormat format, bool quiet);
  // The findings of one file that loaded, in line order; `lines` are the
  // file's bytes as an editor counts their lines. `selection` says which
  // it reports (a silenced one only in the SARIF log, marked so), and
  // which of its suppression comments are unused.
  // `fixes`: the fixes of those findings (by index), for the SARIF log.
  void file(const std::string& name, const tCheckAccount& account, const nFix::tLineTable& lines,
            nSelection::tFileSelection& selection,
            const std::vector<nFix::tDocumentFix>& fixes = {});
  // A count per kind in place of the findings (--statistics).
  void showCountsOnly() { _countsOnly = true; }
  // Those counts, of every file so far; finish() prints them itself.
  void printCounts();
  // How many of a file's findings qvini fix would fix, and --bring-up or
  // --unsafe more.
  void fixable(size_t safe, size_t bringUp, size_t unsafe);
  // A file whose load gave `result`, with what the error says.
  void loadFailed(const std::string& name, int32_t result, const std::string& message);
  // The summary line, or the end of the SARIF log and then all of it;
  // throws std::bad_alloc when the log could not be held whole.
  void finish();

  int32_t warnings() const { return _warnings; }
  bool failed() const { return _failed; }

 private:
  // One finding as the outputs see it.
  struct tPrinted {
    int32_t line;  // as an editor counts lines, from 1; 0 for the file as a whole
    size_t column;
    int32_t loaderLine;
    const tFindingKind& kind;
    tTextField section;
    tTextField tag;
    const std::string& message;
    const nFix::tDocumentFix* fix = nullptr;  // the finding's fix, if it has one
    // It has one, which meets an earlier result's and is left out.
    bool fixLeftOut = false;
    std::string fingerprint = std::string();
    bool suppressed = false;  // by a comment of the file: in SARIF only
  };
  void print(const std::string& name, const tPrinted& finding);
  void printJson(const std::string& name, const tPrinted& finding);
  void printSarif(const std::string& name, const tPrinted& finding);
  void printGithub(const std::string& name, const tPrinted& finding);
  void count(const tFindingKind& kind);
  // Prints a finding that is reported, or that the SARIF log lists as
  // silenced, with what SARIF adds to it.
  void printReported(const std::string& name, tPrinted& printed, const tCheckAccount* account,
                     const tFinding* finding, nFix::tEditSet& offered,
                     std::unordered_map<uint64_t, uint32_t>& seen);

  // The SARIF log as it is made; declared before _out, which may be it.
  tHeldOutput _heldBytes;
  std::ostream _held;
  std::ostream& _target;
  std::ostream& _out;  // where findings are printed: the target, or the held log
  tCheckFormat _format;
  bool _quiet;
  // Both stop at the largest count.
  int32_t _errors = 0;
  int32_t _warnings = 0;
  int32_t _notes = 0;
  int32_t _result = 0;  // the first failed load's, else 0
  bool _failed = false;
  bool _sarifResults = false;  // a SARIF result is written already
  size_t _fixable = 0;
  size_t _fixableBringUp = 0;
  size_t _fixableUnsafe = 0;
  bool _countsOnly = false;
  std::vector<int32_t> _perKind = std::vector<int32_t>(kFindingKindCount, 0);
};

// The summary line of the text output: "N warnings, M notes", singular for
// 1, after "K errors, " where a file could not be loaded, and what qvini fix
// would fix of them when it would fix any.
std::string summaryLine(int32_t errors, int32_t warnings, int32_t notes, size_t fixable = 0,
                        size_t fixableBringUp = 0, size_t fixableUnsafe = 0);

}  // namespace nQVIni
