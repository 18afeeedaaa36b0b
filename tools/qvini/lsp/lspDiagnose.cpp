// The adapter to qvini check: its account of one load, its findings, its
// text for a failed load. Only it and lspChassis.cpp reach check.
#include "tools/qvini/lsp/lspDiagnose.h"

#include <algorithm>
#include <cstdint>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/check/report.h"
#include "tools/qvini/fix/tLineTable.h"
#include "tools/qvini/qviniLoad.h"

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

std::vector<tDiagnosis> diagnose(std::string_view bytes, const std::string&,
                                 const tDocumentSettings& settings) {
  tCheckAccount account(settings.flags, settings.caseSensitive ? 1 : 0);
  const tLoadedBytes loaded = loadBytes(bytes, settings, account.observer());
  if (loaded.result != 0)
    return {{0, 1, tDiagnosisSeverity::kError, "load-failed",
             "the loader gives " + std::to_string(loaded.result) + ": " +
                 iniResultText(loaded.result)}};
  // As qvini check does: the line ends as an editor sees them, then the
  // findings at the lines and columns an editor counts.
  const nFix::tLineTable lines(bytes);
  account.reportLineEnds(lines, bytes);
  account.finish(*loaded.document);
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

}  // namespace nLsp
}  // namespace nQVIni
