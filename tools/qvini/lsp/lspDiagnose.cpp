// The adapter to qvini check: its findings, its text for a failed load.
// Only it, lspVersionState.cpp (which loads) and lspChassis.cpp reach check.
#include "tools/qvini/lsp/lspDiagnose.h"

#include <algorithm>
#include <cstdint>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/output/report.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/lsp/lspVersionState.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/selection/fileSelection.h"

namespace nQVIni {
namespace nLsp {

namespace {

// Errors and warnings keep their rank; a note leaves the switch and becomes information.
tDiagnosisSeverity severityOf(tSeverity severity) {
  switch (severity) {
    case tSeverity::kError:
      return tDiagnosisSeverity::kError;
    case tSeverity::kWarning:
      return tDiagnosisSeverity::kWarning;
    case tSeverity::kNote:
      break;
  }
  return tDiagnosisSeverity::kInformation;
}

}  // namespace

tDiagnosis loadFailure(int32_t result) {
  return {0, 1, tDiagnosisSeverity::kError, "load-failed",
          "the loader gives " + std::to_string(result) + ": " + iniResultText(result)};
}

// Judges the findings in the account's order, then merges in the selection's unused comments,
// which are asked for only once every finding has been judged.
std::vector<tDiagnosis> diagnosesOf(const tCheckAccount& account, const nFix::tLineTable& lines,
                                    nSelection::tFileSelection& selection) {
  std::vector<tDiagnosis> diagnoses;
  diagnoses.reserve(account.findings().size());
  for (size_t index = 0; index < account.findings().size(); ++index) {
    const tFinding& finding = account.findings()[index];
    const tFindingKind& kind = findingKind(finding.kind);
    // The selection judges by the editor's line, the same one the diagnosis carries, not by the
    // loader's.
    const tEditorPosition at = editorPosition(account, lines, finding.line);
    if (selection.judge(finding.kind, at.line) != nSelection::tVerdict::kReported) continue;
    // Narrows the column to 1 through INT32_MAX: 0 becomes 1, and a larger one than int32_t holds
    // stops at its maximum.
    const int32_t column = at.column > static_cast<size_t>(INT32_MAX)
                               ? INT32_MAX
                               : static_cast<int32_t>(std::max<size_t>(at.column, 1));
    // The index is the finding's place in the account, not in this list: if the second of three
    // findings is not reported, the two diagnoses carry 0 and 2.
    diagnoses.push_back({at.line, column, severityOf(kind.severity), kind.name,
                         account.message(finding, lines), index});
  }
  // Each unused comment before the first diagnosis of a later line.
  const tFindingKind& unused = findingKind(tFindingId::kUnusedIgnore);
  for (const nSelection::tUnusedIgnore& one : selection.unused()) {
    const auto later = std::find_if(diagnoses.begin(), diagnoses.end(),
                                    [&one](const tDiagnosis& d) { return d.line > one.line; });
    diagnoses.insert(later, {one.line, 1, severityOf(unused.severity), unused.name, one.message});
  }
  return diagnoses;
}

// The state works on its own copy of the bytes, and analyse() has to run before the diagnoses are
// taken. The unnamed string parameter has no effect on the result.
std::vector<tDiagnosis> diagnose(std::string_view bytes, const std::string&,
                                 const tLoadSettings& settings) {
  tVersionState state{std::string(bytes)};
  state.analyse(tDocumentSettings{settings});
  return state.diagnoses();
}

}  // namespace nLsp
}  // namespace nQVIni
