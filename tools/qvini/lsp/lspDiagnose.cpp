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

namespace nQVIni {
namespace nLsp {

namespace {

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

std::vector<tDiagnosis> diagnosesOf(const tCheckAccount& account, const nFix::tLineTable& lines) {
  std::vector<tDiagnosis> diagnoses;
  diagnoses.reserve(account.findings().size());
  for (const tFinding& finding : account.findings()) {
    const tFindingKind& kind = findingKind(finding.kind);
    const tEditorPosition at = editorPosition(account, lines, finding.line);
    const int32_t column = at.column > static_cast<size_t>(INT32_MAX)
                               ? INT32_MAX
                               : static_cast<int32_t>(std::max<size_t>(at.column, 1));
    diagnoses.push_back(
        {at.line, column, severityOf(kind.severity), kind.name, account.message(finding, lines)});
  }
  return diagnoses;
}

std::vector<tDiagnosis> diagnose(std::string_view bytes, const std::string&,
                                 const tLoadSettings& settings) {
  tVersionState state{std::string(bytes)};
  state.analyse(settings);
  return state.diagnoses();
}

}  // namespace nLsp
}  // namespace nQVIni
