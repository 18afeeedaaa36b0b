// The adapter to qvini check: its account of one load, its findings, its
// text for a failed load. Only it and lspChassis.cpp reach check.
#include "tools/qvini/lsp/lspDiagnose.h"

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/findingKind.h"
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
  account.finish(*loaded.document);
  std::vector<tDiagnosis> diagnoses;
  diagnoses.reserve(account.findings().size());
  // Check's findings carry no column yet: each stands at its line's start.
  for (const tFinding& finding : account.findings()) {
    const tFindingKind& kind = findingKind(finding.kind);
    diagnoses.push_back(
        {finding.line, 1, severityOf(kind.severity), kind.name, account.message(finding)});
  }
  return diagnoses;
}

}  // namespace nLsp
}  // namespace nQVIni
