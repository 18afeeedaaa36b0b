/*
 * Prints the findings of a run in one of three formats while keeping the totals. The caller passes
 * each file to file(), which counts its findings and hands them to print(), and then calls
 * finish() once. Text and JSON findings are written at once, but SARIF needs a single log for the
 * run, so its results gather in `_results` until finish() moves them into the log.
 */
#include "tools/qvini/checkReport.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "tools/qvini/qviniJson.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQvini {

namespace {

constexpr const char* kSarifSchema = "https://json.schemastore.org/sarif-2.1.0.json";

// A finding without a section or tag gives null, which keeps it apart from one whose name is the
// empty string.
nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

std::string counted(int32_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The result is a position in the array that sarifRules builds, so both must walk the table in the
// same order. A kind that is not in the table gives 0.
size_t ruleIndex(const char* kind) {
  for (size_t i = 0; i < kFindingKindCount; ++i)
    if (std::strcmp(kFindingKinds[i].name, kind) == 0) return i;
  return 0;
}

// The slash is kept so that the path separators survive. The ranges are spelled out because
// isalnum depends on the locale.
bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

// A file name as a URI: a relative reference for a relative name, a file
// URI for an absolute one; every other byte percent-encoded.
std::string uriOf(std::string name) {
#if defined(_WIN32)
  for (char& c : name)
    if (c == '\\') c = '/';
  // "C:/x" has a drive, but "C:x" is relative to the drive's current directory: it gets no scheme
  // and its colon is encoded.
  const bool drive = name.size() > 2 && name[1] == ':' && name[2] == '/';
#else
  const bool drive = false;
#endif
  std::string uri = drive ? "file:///" : (!name.empty() && name[0] == '/' ? "file://" : "");
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (isUnreserved(c) || (drive && i == 1)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

const char* sarifLevel(tSeverity severity) {
  return severity == tSeverity::kNote ? "note" : severityName(severity);
}

nlohmann::ordered_json sarifRules() {
  nlohmann::ordered_json rules = nlohmann::ordered_json::array();
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    std::string summary = kind.summary;
    // The cast matters because toupper is undefined for a negative char. Only this copy is
    // changed, not the table.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    nlohmann::ordered_json rule;
    rule["id"] = kind.name;
    rule["shortDescription"]["text"] = summary + ".";
    rule["defaultConfiguration"]["level"] = sarifLevel(kind.severity);
    rules.push_back(std::move(rule));
  }
  return rules;
}

}  // namespace

std::string summaryLine(int32_t warnings, int32_t notes) {
  return counted(warnings, "warning") + ", " + counted(notes, "note");
}

tCheckReport::tCheckReport(std::ostream& out, tCheckFormat format, bool quiet, bool severalFiles)
    : _out(out), _format(format), _quiet(quiet), _severalFiles(severalFiles) {}

void tCheckReport::file(const std::string& name, const std::vector<tFinding>& findings,
                        int32_t result) {
  // The first failure wins: loads giving 0, 5 and 7 leave 5, which finish() prints in the JSON
  // summary.
  if (result != 0 && !_failed) {
    _failed = true;
    _result = result;
  }
  for (const tFinding& finding : findings) {
    if (finding.severity == tSeverity::kWarning) ++_warnings;
    if (finding.severity == tSeverity::kNote) ++_notes;
    // Notes are counted before they are skipped, so a quiet run with one warning and three notes
    // prints one finding but still sums up "1 warning, 3 notes". Errors enter neither count.
    if (finding.severity == tSeverity::kNote && _quiet) continue;
    print(name, finding);
  }
}

void tCheckReport::print(const std::string& name, const tFinding& finding) {
  if (_format == tCheckFormat::kText) {
    const std::string path = shownPath(name);
    _out << path;
    if (finding.line > 0) _out << ":" << finding.line;
    _out << ": " << severityName(finding.severity) << ": " << finding.kind << ": "
         << shownMessage(finding.message, path) << "\n";
  } else if (_format == tCheckFormat::kJson) {
    nlohmann::ordered_json object;
    object["line"] = finding.line;
    object["severity"] = severityName(finding.severity);
    object["kind"] = finding.kind;
    object["section"] = optionalText(finding.section);
    object["tag"] = optionalText(finding.tag);
    // The name and message go in without the escapes of the text format, which serve only editors
    // that read lines.
    object["message"] = finding.message;
    if (_severalFiles) object["file"] = name;
    _out << jsonText(object) << "\n";
  } else {
    nlohmann::ordered_json location = {{"artifactLocation", {{"uri", uriOf(name)}}}};
    if (finding.line > 0) location["region"] = {{"startLine", finding.line}};
    nlohmann::ordered_json physical;
    physical["physicalLocation"] = std::move(location);
    nlohmann::ordered_json result;
    result["ruleId"] = finding.kind;
    result["ruleIndex"] = ruleIndex(finding.kind);
    result["level"] = sarifLevel(finding.severity);
    result["message"]["text"] = finding.message;
    result["locations"] = nlohmann::ordered_json::array();
    result["locations"].push_back(std::move(physical));
    _results.push_back(std::move(result));
  }
}

void tCheckReport::finish() {
  if (_format == tCheckFormat::kText) {
    _out << summaryLine(_warnings, _notes) << "\n";
  } else if (_format == tCheckFormat::kJson) {
    nlohmann::ordered_json object;
    object["warnings"] = _warnings;
    object["notes"] = _notes;
    object["result"] = _result;
    _out << jsonText(object) << "\n";
  } else {
    nlohmann::ordered_json driver = {
        {"name", "qvini"}, {"version", QVINI_VERSION}, {"rules", sarifRules()}};
    // The outer braces in array() are the list of runs and the next pair is the one run in it.
    // Moving `_results` leaves the member without its findings, so a second call would not print
    // them again.
    nlohmann::ordered_json log = {
        {"$schema", kSarifSchema},
        {"version", "2.1.0"},
        {"runs", nlohmann::ordered_json::array(
                     {{{"tool", {{"driver", driver}}}, {"results", std::move(_results)}}})}};
    _out << jsonText(log) << "\n";
  }
}

}  // namespace nQvini
