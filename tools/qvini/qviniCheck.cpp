#include "tools/qvini/qviniCheck.h"

#include <cstdio>
#include <ostream>

#include "ini/iniResult.h"
#include "tools/qvini/checkAnalysis.h"
#include "tools/qvini/qviniCommand.h"
#include "tools/qvini/qviniJson.h"
#include "tools/qvini/qviniLoad.h"

namespace nQvini {

namespace {

// Control characters of a message shown as \xNN, so that the text output
// stays one line of plain text.
std::string printable(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

void printFinding(std::ostream& out, const std::string& path, const tFinding& finding, bool json) {
  if (json) {
    nlohmann::ordered_json object;
    object["line"] = finding.line;
    object["severity"] = severityName(finding.severity);
    object["kind"] = finding.kind;
    object["section"] = optionalText(finding.section);
    object["tag"] = optionalText(finding.tag);
    object["message"] = finding.message;
    out << jsonText(object) << "\n";
    return;
  }
  out << path;
  if (finding.line > 0) out << ":" << finding.line;
  out << ": " << severityName(finding.severity) << ": " << finding.kind << ": "
      << printable(finding.message) << "\n";
}

void printSummary(std::ostream& out, int32_t warnings, int32_t notes, int32_t result, bool json) {
  if (json) {
    nlohmann::ordered_json object;
    object["warnings"] = warnings;
    object["notes"] = notes;
    object["result"] = result;
    out << jsonText(object) << "\n";
  } else {
    out << warnings << " warnings, " << notes << " notes\n";
  }
}

std::string loadFailure(int32_t result) {
  std::string message = "the loader gives " + std::to_string(result) + ": " + errorText(result);
  if (result == iniErrUnsupportedEncoding)
    message += "; save the file as UTF-8 or ANSI, which the loader reads";
  return message;
}

}  // namespace

int runCheck(const tQviniOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& path = options.positional[0];
  const tLoadedDocument loaded = loadDocument(options);
  if (loaded.result != 0) {
    const tFinding failed{0,
                          tSeverity::kError,
                          "load-failed",
                          std::nullopt,
                          std::nullopt,
                          loadFailure(loaded.result)};
    printFinding(out, path, failed, options.json);
    printSummary(out, 0, 0, loaded.result, options.json);
    return kExitFailed;
  }
  tCheckAnalysis analysis(*loaded.document);
  std::string problem;
  if (!analysis.run(path, problem)) {
    err << "qvini: " << path << ": " << problem << "\n";
    return kExitFailed;
  }
  int32_t warnings = 0;
  int32_t notes = 0;
  for (const tFinding& finding : analysis.findings()) {
    printFinding(out, path, finding, options.json);
    if (finding.severity == tSeverity::kWarning) ++warnings;
    if (finding.severity == tSeverity::kNote) ++notes;
  }
  printSummary(out, warnings, notes, loaded.result, options.json);
  return warnings > 0 ? kExitWarnings : kExitSuccess;
}

}  // namespace nQvini
