#include "tools/qvini/check/report.h"

#include <cstdio>
#include <ostream>

#include "tools/qvini/check/shownText.h"
#include "tools/qvini/jsonBytes.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQVIni {

namespace {

constexpr const char* kSarifSchema = "https://json.schemastore.org/sarif-2.1.0.json";

// Only for nouns that take a plain "s": 0 gives "0 notes", 1 gives "1 note".
std::string counted(int32_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// '/' is let through as well, so that the separators of a path stay separators. Plain range tests
// keep the answer independent of the locale.
bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

// A file name as a URI: a relative reference for a relative name, a file
// URI for an absolute one; every other byte percent-encoded.
std::string uriOf(std::string name) {
#if defined(_WIN32)
  // Only here is a backslash a separator; elsewhere it is an ordinary byte of the name and comes
  // out as %5C.
  for (char& c : name)
    if (c == '\\') c = '/';
  const bool hasDrive = name.size() > 2 && name[1] == ':' && name[2] == '/';
#else
  const bool hasDrive = false;
#endif
  std::string uri = hasDrive ? "file:///" : (!name.empty() && name[0] == '/' ? "file://" : "");
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The drive's colon is the one colon kept. In a relative name such as "a:b.ini" it must be
    // encoded, or a reader would take "a" for a URI scheme.
    if (isUnreserved(c) || (hasDrive && i == 1)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

// The result has to be a level SARIF knows. Severities other than kNote pass through under their
// severityName(), so a change to those names also changes the log.
const char* sarifLevel(tSeverity severity) {
  return severity == tSeverity::kNote ? "note" : severityName(severity);
}

// A text field of a JSON finding: the text, or null. A long text is cut
// like an excerpt, so that a finding's object stays small whatever the
// file holds; its length in the file follows under `lengthKey`.
void writeField(tJsonObjectWriter& object, const char* key, const char* lengthKey,
                const tTextField& field) {
  std::ostream& out = object.key(key);
  if (!field.text) {
    out << "null";
    return;
  }
  const size_t shown = excerptLength(field.text, field.shown);
  writeJsonText(out, field.text, shown);
  // Compared with the full length in the file, not with field.shown, so the length is also given
  // when the field held only the head of the text.
  if (shown < field.length) writeJsonValue(object.key(lengthKey), field.length);
}

// The log up to its results: the tool and a rule per kind, in the order of
// the table, so that a kind's id is its rule's index.
void writeSarifStart(std::ostream& out) {
  tJsonObjectWriter log(out);
  writeJsonText(log.key("$schema"), kSarifSchema);
  writeJsonText(log.key("version"), "2.1.0");
  log.key("runs") << '[';
  tJsonObjectWriter run(out);
  tJsonObjectWriter tool(run.key("tool"));
  tJsonObjectWriter driver(tool.key("driver"));
  writeJsonText(driver.key("name"), "qvini");
  writeJsonText(driver.key("version"), QVINI_VERSION);
  driver.key("rules") << '[';
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    if (i > 0) out << ',';
    tJsonObjectWriter rule(out);
    writeJsonText(rule.key("id"), kind.name);
    tJsonObjectWriter description(rule.key("shortDescription"));
    writeJsonText(description.key("text"), sarifRuleText(kind));
    description.close();
    tJsonObjectWriter configuration(rule.key("defaultConfiguration"));
    writeJsonText(configuration.key("level"), sarifLevel(kind.severity));
    configuration.close();
    rule.close();
  }
  out << ']';
  driver.close();
  tool.close();
  run.key("results") << '[';
}

}  // namespace

tEditorPosition editorPosition(const tCheckAccount& account, const nFix::tLineTable& lines,
                               int32_t loaderLine) {
  const int64_t offset = account.offsetOfLine(loaderLine);
  if (offset < 0) return {0, 0};
  const nFix::tPosition position = lines.position(static_cast<size_t>(offset));
  const int32_t line = position.line < static_cast<size_t>(INT32_MAX)
                           ? static_cast<int32_t>(position.line)
                           : INT32_MAX;
  return {line, position.column};
}

std::string summaryLine(int32_t warnings, int32_t notes) {
  return counted(warnings, "warning") + ", " + counted(notes, "note");
}

// For SARIF this already writes to `out`, so a run without any file still ends as a complete log.
tCheckReport::tCheckReport(std::ostream& out, tCheckFormat format, bool quiet, bool severalFiles)
    : _out(out), _format(format), _quiet(quiet), _severalFiles(severalFiles) {
  if (_format == tCheckFormat::kSarif) writeSarifStart(_out);
}

// Other severities raise neither counter.
void tCheckReport::count(tSeverity severity) {
  if (severity == tSeverity::kWarning) countOneMore(_warnings);
  if (severity == tSeverity::kNote) countOneMore(_notes);
}

void tCheckReport::file(const std::string& name, const tCheckAccount& account,
                        const nFix::tLineTable& lines) {
  for (const tFinding& finding : account.findings()) {
    const tFindingKind& kind = findingKind(finding.kind);
    count(kind.severity);
    if (kind.severity == tSeverity::kNote && _quiet) continue;
    const std::string message = account.message(finding);
    const tEditorPosition at = editorPosition(account, lines, finding.line);
    print(name, {at.line, at.column, finding.line, kind, account.sectionOf(finding),
                 account.tagOf(finding), message});
  }
}

void tCheckReport::loadFailed(const std::string& name, int32_t result, const std::string& message) {
  // Later failures are still counted and printed, but the result stays that of the first.
  if (!_failed) {
    _failed = true;
    _result = result;
  }
  const tFindingKind& kind = findingKind(tFindingId::kLoadFailed);
  count(kind.severity);
  print(name, {0, 0, 0, kind, fieldOf(nullptr), fieldOf(nullptr), message});
}

void tCheckReport::print(const std::string& name, const tPrinted& finding) {
  if (_format == tCheckFormat::kJson) {
    printJson(name, finding);
  } else if (_format == tCheckFormat::kSarif) {
    printSarif(name, finding);
  } else {
    // shownMessage() needs the path as printed, since an editor reads both as one line.
    const std::string path = shownPath(name);
    _out << path;
    if (finding.line > 0) _out << ":" << finding.line << ":" << finding.column;
    _out << ": " << severityName(finding.kind.severity) << ": " << finding.kind.name << ": "
         << shownMessage(finding.message, path) << "\n";
  }
}

void tCheckReport::printJson(const std::string& name, const tPrinted& finding) {
  tJsonObjectWriter object(_out);
  writeJsonValue(object.key("line"), finding.line);
  if (finding.line > 0) writeJsonValue(object.key("column"), finding.column);
  // The loader's own line number is given only where it differs from the editor's.
  if (finding.loaderLine != finding.line)
    writeJsonValue(object.key("loaderLine"), finding.loaderLine);
  writeJsonText(object.key("severity"), severityName(finding.kind.severity));
  writeJsonText(object.key("kind"), finding.kind.name);
  writeField(object, "section", "sectionLength", finding.section);
  writeField(object, "tag", "tagLength", finding.tag);
  writeJsonText(object.key("message"), finding.message);
  if (_severalFiles) writeJsonText(object.key("file"), name);
  object.close();
  // One object to a line, so that a reader can take the output line by line.
  _out << "\n";
}

void tCheckReport::printSarif(const std::string& name, const tPrinted& finding) {
  if (_sarifResults) _out << ',';
  _sarifResults = true;
  tJsonObjectWriter result(_out);
  writeJsonText(result.key("ruleId"), finding.kind.name);
  writeJsonValue(result.key("ruleIndex"), static_cast<size_t>(finding.kind.id));
  writeJsonText(result.key("level"), sarifLevel(finding.kind.severity));
  tJsonObjectWriter message(result.key("message"));
  writeJsonText(message.key("text"), finding.message);
  message.close();
  result.key("locations") << '[';
  tJsonObjectWriter location(_out);
  tJsonObjectWriter physical(location.key("physicalLocation"));
  tJsonObjectWriter artifact(physical.key("artifactLocation"));
  writeJsonText(artifact.key("uri"), uriOf(name));
  artifact.close();
  // A finding of the file as a whole points at its start.
  tJsonObjectWriter region(physical.key("region"));
  writeJsonValue(region.key("startLine"), finding.line > 0 ? finding.line : 1);
  writeJsonValue(region.key("startColumn"), finding.line > 0 ? finding.column : 1);
  region.close();
  physical.close();
  location.close();
  _out << ']';
  result.close();
}

void tCheckReport::finish() {
  if (_format == tCheckFormat::kText) {
    _out << summaryLine(_warnings, _notes) << "\n";
  } else if (_format == tCheckFormat::kJson) {
    tJsonObjectWriter object(_out);
    writeJsonValue(object.key("warnings"), _warnings);
    writeJsonValue(object.key("notes"), _notes);
    writeJsonValue(object.key("result"), _result);
    object.close();
    _out << "\n";
  } else {
    _out << "]}]}\n";  // the results, the run, the runs and the log
  }
}

}  // namespace nQVIni
