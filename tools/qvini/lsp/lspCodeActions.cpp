#include "tools/qvini/lsp/lspCodeActions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/jsonText.h"
#include "tools/qvini/fix/documentFixes.h"

namespace nQVIni {
namespace nLsp {

namespace {

using nQVCommon::jsonText;
using nQVCommon::tJson;

constexpr const char kQuickFix[] = "quickfix";
constexpr const char kFixAll[] = "source.fixAll";
constexpr const char kBringUpMark[] = "bring-up: ";
constexpr const char kUnsafeMark[] = "unsafe: ";

// Whether the client asked for actions of `kind`: a kind asked for is the
// kind itself or one of its parents.
bool isAskedFor(const tMessageJson* only, const std::string& kind) {
  if (!only) return true;
  for (const tMessageJson& asked : *only) {
    if (!asked.is_string()) continue;
    const std::string& prefix = asked.get_ref<const std::string&>();
    if (kind == prefix || kind.rfind(prefix + ".", 0) == 0) return true;
  }
  return false;
}

// Appends the edits of a set as the client's text edits. A client cannot
// stand between a CR and its LF: an edit that starts or ends inside a line
// end takes the whole line end in, and edits that then meet become one.
void writeTextEdits(std::string& text, const nFix::tEditSet& set, const std::string& bytes,
                    const nFix::tLineTable& lines, tPositionEncoding encoding) {
  struct tSpan {
    size_t start;
    size_t end;
    std::vector<const nFix::tEdit*> edits;
  };
  std::vector<tSpan> spans;
  for (const nFix::tEdit& edit : set.edits()) {
    size_t start = edit.start;
    size_t end = edit.end();
    const size_t startLine = lines.position(start).line;
    if (start > lines.textEnd(startLine) && start < lines.lineEnd(startLine))
      start = lines.textEnd(startLine);
    const size_t endLine = lines.position(end).line;
    if (end > lines.textEnd(endLine) && end < lines.lineEnd(endLine)) end = lines.lineEnd(endLine);
    if (!spans.empty() && start < spans.back().end) {
      spans.back().end = std::max(spans.back().end, end);
      spans.back().edits.push_back(&edit);
    } else {
      spans.push_back({start, end, {&edit}});
    }
  }
  text += '[';
  for (const tSpan& span : spans) {
    std::string newText;
    size_t at = span.start;
    for (const nFix::tEdit* edit : span.edits) {
      newText.append(bytes, at, edit->start - at);
      newText += edit->bytes;
      at = edit->end();
    }
    newText.append(bytes, at, span.end - at);
    if (&span != &spans.front()) text += ',';
    text += "{\"range\":";
    writeRange(text, lines, span.start, span.end, encoding);
    text += ",\"newText\":";
    text += jsonText(tJson(std::move(newText)));
    text += '}';
  }
  text += ']';
}

// Appends the workspace edit of `set` on the document `uri`.
void writeWorkspaceEdit(std::string& text, const std::string& uri, const nFix::tEditSet& set,
                        const std::string& bytes, const nFix::tLineTable& lines,
                        tPositionEncoding encoding) {
  text += "{\"changes\":{";
  text += jsonText(tJson(uri));
  text += ':';
  writeTextEdits(text, set, bytes, lines, encoding);
  text += "}}";
}

// The member `name` of `object`, null when it is missing.
const tMessageJson* memberOf(const tMessageJson& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// The finding of a published diagnostic that the client's `diagnostic` is:
// the same code at the same line; kNoFinding for none.
size_t findingOf(const tMessageJson& diagnostic, const std::vector<tPublished>& published) {
  const tMessageJson* code = memberOf(diagnostic, "code");
  const tMessageJson* range = memberOf(diagnostic, "range");
  const tMessageJson* start = range ? memberOf(*range, "start") : nullptr;
  const tMessageJson* line = start ? memberOf(*start, "line") : nullptr;
  if (!code || !code->is_string() || !line || !line->is_number_integer()) return kNoFinding;
  const std::string& kind = code->get_ref<const std::string&>();
  const int64_t at = line->get<int64_t>();
  for (const tPublished& one : published)
    if (one.line == at && one.code == kind) return one.finding;
  return kNoFinding;
}

// Appends ",\"diagnostics\":[...]" with the client's diagnostics that are
// finding `finding`'s, where there are any.
void writeAnswered(std::string& text, const std::vector<const tMessageJson*>& diagnostics,
                   const std::vector<size_t>& findings, size_t finding) {
  bool isFirst = true;
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    if (findings[i] != finding) continue;
    text += isFirst ? ",\"diagnostics\":[" : ",";
    isFirst = false;
    text += jsonText(*diagnostics[i]);
  }
  if (!isFirst) text += ']';
}

}  // namespace

void writeCodeActions(std::string& text, const tActionRequest& request, tOpenDocument& document,
                      tPositionEncoding encoding) {
  // Written as text, one action at a time: a whole document's fixes are as
  // many as its lines, and a JSON value of them all would ask for memory
  // to be taken apart.
  tVersionState& state = *document.state;
  const std::string& bytes = state.text();
  const nFix::tLineTable& lines = state.lines();
  // The client's diagnostics, each with the finding it is.
  std::vector<const tMessageJson*> diagnostics;
  std::vector<size_t> findings;
  if (request.diagnostics && request.diagnostics->is_array())
    for (const tMessageJson& diagnostic : *request.diagnostics) {
      diagnostics.push_back(&diagnostic);
      findings.push_back(findingOf(diagnostic, document.published));
    }
  text += '[';
  bool isFirst = true;
  const auto next = [&]() {
    if (!isFirst) text += ',';
    isFirst = false;
  };
  if (isAskedFor(request.only, kQuickFix)) {
    // The fixes on the lines asked about and those of the diagnostics
    // asked about: safe ones first, as they are the ones to prefer; an
    // unsafe one last, its title naming the value it drops, and never in
    // "fix all".
    const size_t firstLine = lines.position(request.start).line;
    const size_t lastLine = lines.position(request.end).line;
    for (const nFix::tFixTier tier :
         {nFix::tFixTier::kSafe, nFix::tFixTier::kBringUp, nFix::tFixTier::kUnsafe}) {
      for (const nFix::tDocumentFix& fix : state.held(tier)) {
        if (fix.edits.empty()) continue;
        const size_t fixFirst = lines.position(fix.edits.firstByte()).line;
        const size_t fixLast = lines.position(fix.edits.endByte()).line;
        const bool isAskedAbout =
            std::find(findings.begin(), findings.end(), fix.finding) != findings.end();
        if ((fixLast < firstLine || fixFirst > lastLine) && !isAskedAbout) continue;
        const bool safe = tier == nFix::tFixTier::kSafe;
        next();
        text += "{\"title\":";
        const char* mark = safe                               ? ""
                           : tier == nFix::tFixTier::kBringUp ? kBringUpMark
                                                              : kUnsafeMark;
        text += jsonText(tJson(mark + fix.title));
        text += ",\"kind\":";
        text += jsonText(tJson(kQuickFix));
        writeAnswered(text, diagnostics, findings, fix.finding);
        if (safe) text += ",\"isPreferred\":true";
        text += ",\"edit\":";
        writeWorkspaceEdit(text, *request.uri, fix.edits, bytes, lines, encoding);
        text += '}';
      }
    }
  }
  if (isAskedFor(request.only, kFixAll)) {
    const tFixAll& all = state.fixAll();
    if (all.count != 0) {
      next();
      text += "{\"title\":";
      text += jsonText(tJson(
          "fix all safe: " + std::to_string(all.count) +
          (all.count == 1 ? " fix, as qvini fix makes it" : " fixes, as qvini fix makes them")));
      text += ",\"kind\":";
      text += jsonText(tJson(kFixAll));
      text += ",\"edit\":";
      writeWorkspaceEdit(text, *request.uri, all.edits, bytes, lines, encoding);
      text += '}';
    }
  }
  text += ']';
}

}  // namespace nLsp
}  // namespace nQVIni
