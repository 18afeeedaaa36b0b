#include "tools/qvini/output/report.h"

#include <cstdio>
#include <new>
#include <ostream>
#include <unordered_map>

#include "common/textHash.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/jsonBytes.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQVIni {

namespace {

constexpr const char* kInformationUri = "urn:qvini:help";
// --statistics lines its counts up right to this width: a count of a
// million findings and more pushes its line on.
constexpr size_t kCountWidth = 6;
// And its severities to the longest one's, "warning".
constexpr size_t kSeverityWidth = 7;
constexpr const char* kSarifSchema = "https://json.schemastore.org/sarif-2.1.0.json";

std::string counted(int32_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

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
  const bool hasDrive = name.size() > 2 && name[1] == ':' && name[2] == '/';
#else
  const bool hasDrive = false;
#endif
  std::string uri = hasDrive ? "file:///" : (!name.empty() && name[0] == '/' ? "file://" : "");
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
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
  // The tool has no site of its own: its help says what it knows.
  writeJsonText(driver.key("informationUri"), kInformationUri);
  driver.key("rules") << '[';
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    if (i > 0) out << ',';
    tJsonObjectWriter rule(out);
    writeJsonText(rule.key("id"), kind.name);
    const std::string sentence = sarifRuleText(kind);
    tJsonObjectWriter description(rule.key("shortDescription"));
    writeJsonText(description.key("text"), sentence);
    description.close();
    tJsonObjectWriter full(rule.key("fullDescription"));
    writeJsonText(full.key("text"), sentence);
    full.close();
    tJsonObjectWriter help(rule.key("help"));
    writeJsonText(help.key("text"),
                  kindSummary(kind) + "; see qvini check --help" +
                      (kind.id == tFindingId::kLoadFailed ? "" : " and qvini fix --help"));
    help.close();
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

// What a result is, not where.
std::string fingerprintOf(const std::string& identity) { return nQVCommon::textHashHex(identity); }

std::string base64Of(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

bool isAscii(const std::string& bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A result's fix: its edits as replacements of byte spans of the file.
void writeSarifFix(std::ostream& out, const std::string& uri, const nFix::tDocumentFix& fix) {
  out << '[';
  tJsonObjectWriter one(out);
  tJsonObjectWriter description(one.key("description"));
  writeJsonText(description.key("text"), fix.title);
  description.close();
  one.key("artifactChanges") << '[';
  tJsonObjectWriter change(out);
  tJsonObjectWriter artifact(change.key("artifactLocation"));
  writeJsonText(artifact.key("uri"), uri);
  artifact.close();
  change.key("replacements") << '[';
  bool first = true;
  for (const nFix::tEdit& edit : fix.edits.edits()) {
    if (!first) out << ',';
    first = false;
    tJsonObjectWriter replacement(out);
    tJsonObjectWriter deleted(replacement.key("deletedRegion"));
    writeJsonValue(deleted.key("byteOffset"), edit.start);
    writeJsonValue(deleted.key("byteLength"), edit.length);
    deleted.close();
    if (!edit.bytes.empty()) {
      tJsonObjectWriter inserted(replacement.key("insertedContent"));
      // Bytes that are not ASCII go as they are, whatever their encoding.
      if (isAscii(edit.bytes))
        writeJsonText(inserted.key("text"), edit.bytes);
      else
        writeJsonText(inserted.key("binary"), base64Of(edit.bytes));
      inserted.close();
    }
    replacement.close();
  }
  out << ']';
  change.close();
  out << ']';
  one.close();
  out << ']';
}

// A consumer may apply the fixes of all results of a file together: a fix
// is offered only when its edits meet none of those offered before it.
bool offeredTogether(nFix::tEditSet& offered, const nFix::tEditSet& edits) {
  for (const nFix::tEdit& edit : edits.edits())
    if (!offered.accepts(edit)) return false;
  for (const nFix::tEdit& edit : edits.edits()) offered.add(edit);
  return true;
}

// What a result whose fix is left out says after its message.
constexpr const char* kFixLeftOut =
    "; its fix meets the fix of an earlier result and is left out: run qvini fix, or check "
    "again once the earlier fix is applied";

// A workflow command's message: '%', CR and LF would end it or be read as
// escapes, so they are escaped as the runner reads them back.
std::string workflowData(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '%')
      escaped += "%25";
    else if (c == '\r')
      escaped += "%0D";
    else if (c == '\n')
      escaped += "%0A";
    else
      escaped += c;
  }
  return escaped;
}

// A property of a workflow command: as its message, and ':' and ',' too,
// which end the properties or one of them.
std::string workflowProperty(const std::string& text) {
  std::string escaped;
  for (const char c : workflowData(text)) {
    if (c == ':')
      escaped += "%3A";
    else if (c == ',')
      escaped += "%2C";
    else
      escaped += c;
  }
  return escaped;
}

}  // namespace

std::string summaryLine(int32_t errors, int32_t warnings, int32_t notes, size_t fixable,
                        size_t fixableBringUp, size_t fixableUnsafe) {
  std::string line = errors > 0 ? counted(errors, "error") + ", " : std::string();
  line += counted(warnings, "warning") + ", " + counted(notes, "note");
  if (fixable > 0 || fixableBringUp > 0 || fixableUnsafe > 0)
    line += "; qvini fix would fix " + std::to_string(fixable) + ", with --bring-up " +
            std::to_string(fixable + fixableBringUp);
  // Said only where there are any, as --unsafe is for the few who mean it.
  if (fixableUnsafe > 0) line += ", with --unsafe " + std::to_string(fixable + fixableUnsafe);
  return line;
}

void tCheckReport::fixable(size_t safe, size_t bringUp, size_t unsafe) {
  _fixable += safe;
  _fixableBringUp += bringUp;
  _fixableUnsafe += unsafe;
}

tCheckReport::tCheckReport(std::ostream& out, tCheckFormat format, bool quiet)
    : _held(&_heldBytes),
      _target(out),
      _out(format == tCheckFormat::kSarif ? _held : out),
      _format(format),
      _quiet(quiet) {
  if (_format == tCheckFormat::kSarif) writeSarifStart(_out);
}

void tCheckReport::count(const tFindingKind& kind) {
  if (kind.severity == tSeverity::kError) countOneMore(_errors);
  if (kind.severity == tSeverity::kWarning) countOneMore(_warnings);
  if (kind.severity == tSeverity::kNote) countOneMore(_notes);
  countOneMore(_perKind[static_cast<size_t>(kind.id)]);
}

void tCheckReport::printReported(const std::string& name, tPrinted& printed,
                                 const tCheckAccount* account, const tFinding* finding,
                                 nFix::tEditSet& offered,
                                 std::unordered_map<uint64_t, uint32_t>& seen) {
  if (_countsOnly) return;
  if (_format == tCheckFormat::kSarif) {
    if (printed.fix && !offeredTogether(offered, printed.fix->edits)) {
      printed.fix = nullptr;
      printed.fixLeftOut = true;
    }
    // Keyed by the identity's hash: a few bytes each, however many findings.
    const std::string identity = account && finding
                                     ? account->identity(*finding)
                                     : std::string(printed.kind.name) + '\0' + printed.message;
    const uint32_t occurrence = seen[nQVCommon::textHash(identity)]++;
    printed.fingerprint = fingerprintOf(identity + '\0' + std::to_string(occurrence));
  }
  print(name, printed);
}

void tCheckReport::file(const std::string& name, const tCheckAccount& account,
                        const nFix::tLineTable& lines, nSelection::tFileSelection& selection,
                        const std::vector<nFix::tDocumentFix>& fixes) {
  using nSelection::tVerdict;
  const std::vector<tFinding>& findings = account.findings();
  // Every finding judged first: a comment is unused only once none is
  // left that it could silence.
  std::vector<tEditorPosition> positions;
  std::vector<tVerdict> verdicts;
  positions.reserve(findings.size());
  verdicts.reserve(findings.size());
  for (const tFinding& finding : findings) {
    positions.push_back(editorPosition(account, lines, finding.line));
    verdicts.push_back(selection.judge(finding.kind, positions.back().line));
  }
  const std::vector<nSelection::tUnusedIgnore> unused = selection.unused();
  // The fixes in the order of their findings.
  size_t nextFix = 0;
  // How often each identity came before, for fingerprints that do not
  // change when lines move.
  std::unordered_map<uint64_t, uint32_t> seen;
  nFix::tEditSet offered;
  size_t nextUnused = 0;
  const tFindingKind& unusedKind = findingKind(tFindingId::kUnusedIgnore);
  // The unused comments before `line` (all for 0), in line order among the
  // findings.
  const auto unusedBefore = [&](int32_t line) {
    for (; nextUnused < unused.size() && (line == 0 || unused[nextUnused].line < line);
         ++nextUnused) {
      const nSelection::tUnusedIgnore& one = unused[nextUnused];
      count(unusedKind);
      if (_quiet) continue;
      tPrinted printed{one.line,         1,          one.line, unusedKind, fieldOf(nullptr),
                       fieldOf(nullptr), one.message};
      printReported(name, printed, nullptr, nullptr, offered, seen);
    }
  };
  for (size_t index = 0; index < findings.size(); ++index) {
    const tFinding& finding = findings[index];
    const tFindingKind& kind = findingKind(finding.kind);
    const tEditorPosition& at = positions[index];
    if (verdicts[index] == tVerdict::kLeftOut) continue;
    const bool suppressed = verdicts[index] == tVerdict::kSuppressed;
    if (suppressed && _format != tCheckFormat::kSarif) continue;
    if (at.line > 0) unusedBefore(at.line);
    if (!suppressed) count(kind);
    while (nextFix < fixes.size() && fixes[nextFix].finding < index) ++nextFix;
    const nFix::tDocumentFix* fix =
        nextFix < fixes.size() && fixes[nextFix].finding == index && !suppressed ? &fixes[nextFix]
                                                                                 : nullptr;
    if (kind.severity == tSeverity::kNote && _quiet) continue;
    const std::string message = account.message(finding, lines);
    tPrinted printed{
        at.line, at.column, finding.line, kind, account.sectionOf(finding), account.tagOf(finding),
        message, fix};
    printed.suppressed = suppressed;
    printReported(name, printed, &account, &finding, offered, seen);
  }
  unusedBefore(0);
}

void tCheckReport::loadFailed(const std::string& name, int32_t result, const std::string& message) {
  if (!_failed) {
    _failed = true;
    _result = result;
  }
  const tFindingKind& kind = findingKind(tFindingId::kLoadFailed);
  count(kind);
  // A file not checked is said whatever the output counts.
  print(name, {0, 0, 0, kind, fieldOf(nullptr), fieldOf(nullptr), message});
}

void tCheckReport::print(const std::string& name, const tPrinted& finding) {
  if (_format == tCheckFormat::kJson) {
    printJson(name, finding);
  } else if (_format == tCheckFormat::kSarif) {
    printSarif(name, finding);
  } else if (_format == tCheckFormat::kGithub) {
    printGithub(name, finding);
  } else {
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
  if (finding.loaderLine != finding.line)
    writeJsonValue(object.key("loaderLine"), finding.loaderLine);
  writeJsonText(object.key("severity"), severityName(finding.kind.severity));
  writeJsonText(object.key("kind"), finding.kind.name);
  writeField(object, "section", "sectionLength", finding.section);
  writeField(object, "tag", "tagLength", finding.tag);
  writeJsonText(object.key("message"), finding.message);
  writeJsonText(object.key("file"), name);
  object.close();
  _out << "\n";
}

void tCheckReport::printGithub(const std::string& name, const tPrinted& finding) {
  const char* command = finding.kind.severity == tSeverity::kError     ? "error"
                        : finding.kind.severity == tSeverity::kWarning ? "warning"
                                                                       : "notice";
  _out << "::" << command << " file=" << workflowProperty(name);
  if (finding.line > 0) _out << ",line=" << finding.line << ",col=" << finding.column;
  _out << ",title=" << workflowProperty(finding.kind.name)
       << "::" << workflowData(shownLine(finding.message)) << "\n";
}

void tCheckReport::printSarif(const std::string& name, const tPrinted& finding) {
  if (_sarifResults) _out << ',';
  _sarifResults = true;
  tJsonObjectWriter result(_out);
  writeJsonText(result.key("ruleId"), finding.kind.name);
  writeJsonValue(result.key("ruleIndex"), static_cast<size_t>(finding.kind.id));
  writeJsonText(result.key("level"), sarifLevel(finding.kind.severity));
  tJsonObjectWriter fingerprints(result.key("partialFingerprints"));
  writeJsonText(fingerprints.key("qviniFinding/v2"), finding.fingerprint);
  fingerprints.close();
  tJsonObjectWriter message(result.key("message"));
  writeJsonText(message.key("text"),
                finding.fixLeftOut ? finding.message + kFixLeftOut : finding.message);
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
  if (finding.fix) writeSarifFix(result.key("fixes"), uriOf(name), *finding.fix);
  if (finding.suppressed) {
    result.key("suppressions") << '[';
    tJsonObjectWriter suppression(_out);
    writeJsonText(suppression.key("kind"), "inSource");
    suppression.close();
    _out << ']';
  }
  result.close();
}

void tCheckReport::printCounts() {
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    const int32_t found = _perKind[i];
    if (found == 0 || (_quiet && kind.severity == tSeverity::kNote)) continue;
    if (_format == tCheckFormat::kJson) {
      tJsonObjectWriter object(_out);
      writeJsonText(object.key("kind"), kind.name);
      writeJsonText(object.key("severity"), severityName(kind.severity));
      writeJsonValue(object.key("count"), found);
      object.close();
      _out << "\n";
    } else {
      std::string number = std::to_string(found);
      if (number.size() < kCountWidth) number.insert(0, kCountWidth - number.size(), ' ');
      std::string severity = severityName(kind.severity);
      severity.resize(kSeverityWidth, ' ');
      _out << number << "  " << severity << "  " << kind.name << "\n";
    }
  }
}

void tCheckReport::finish() {
  if (_countsOnly) printCounts();
  if (_format == tCheckFormat::kGithub) {
    // Every line is an annotation: the job's own status says the rest.
  } else if (_format == tCheckFormat::kText) {
    _out << summaryLine(_errors, _warnings, _notes, _fixable, _fixableBringUp, _fixableUnsafe)
         << "\n";
  } else if (_format == tCheckFormat::kJson) {
    tJsonObjectWriter object(_out);
    writeJsonValue(object.key("warnings"), _warnings);
    writeJsonValue(object.key("notes"), _notes);
    writeJsonValue(object.key("result"), _result);
    object.close();
    _out << "\n";
  } else {
    _out << "]}]}\n";  // the results, the run, the runs and the log
    _heldBytes.writeTo(_target);
  }
}

}  // namespace nQVIni
