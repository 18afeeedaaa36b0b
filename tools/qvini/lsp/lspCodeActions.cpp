#include "tools/qvini/lsp/lspCodeActions.h"

#include <algorithm>
#include <vector>

#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/fix/qviniFix.h"
#include "tools/qvini/lsp/lspErrors.h"

namespace nQVIni {
namespace nLsp {

namespace {

using nQVCommon::tJson;

constexpr const char kQuickFix[] = "quickfix";
constexpr const char kFixAll[] = "source.fixAll";
constexpr const char kBringUpMark[] = "bring-up: ";

void fail(const nFix::tFixStatus& status) {
  if (status.fault == nFix::tFault::kOutOfMemory) throw std::bad_alloc();
  throw tRequestError{kInternalError, status.message};
}

// Whether the client asked for actions of `kind`: a kind asked for is the
// kind itself or one of its parents.
bool isAskedFor(const tJson* only, const std::string& kind) {
  if (!only) return true;
  for (const tJson& asked : *only) {
    if (!asked.is_string()) continue;
    const std::string& prefix = asked.get_ref<const std::string&>();
    if (kind == prefix || kind.rfind(prefix + ".", 0) == 0) return true;
  }
  return false;
}

// The edits of a set as the client's text edits. A client cannot stand
// between a CR and its LF: an edit that starts or ends inside a line end
// takes the whole line end in, and edits that then meet become one.
tJson textEdits(const nFix::tEditSet& set, const std::string& bytes, const nFix::tLineTable& lines,
                tPositionEncoding encoding) {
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
  tJson list = tJson::array();
  for (const tSpan& span : spans) {
    std::string text;
    size_t at = span.start;
    for (const nFix::tEdit* edit : span.edits) {
      text.append(bytes, at, edit->start - at);
      text += edit->bytes;
      at = edit->end();
    }
    text.append(bytes, at, span.end - at);
    list.push_back({{"range", rangeJson(lines, span.start, span.end, encoding)},
                    {"newText", std::move(text)}});
  }
  return list;
}

tJson workspaceEdit(const std::string& uri, tJson edits) {
  return {{"changes", {{uri, std::move(edits)}}}};
}

// The client's diagnostics that a fix of `kind` answers.
tJson answered(const tJson* diagnostics, const char* kind) {
  tJson list = tJson::array();
  if (!diagnostics || !diagnostics->is_array()) return list;
  for (const tJson& diagnostic : *diagnostics) {
    const auto code = diagnostic.is_object() ? diagnostic.find("code") : diagnostic.end();
    if (code != diagnostic.end() && code->is_string() &&
        code->get_ref<const std::string&>() == kind)
      list.push_back(diagnostic);
  }
  return list;
}

}  // namespace

tJson codeActions(const tActionRequest& request, const tDocumentSettings& settings,
                  tPositionEncoding encoding) {
  const std::string& bytes = *request.bytes;
  const nFix::tLineTable lines(bytes);
  tJson actions = tJson::array();
  if (isAskedFor(request.only, kQuickFix)) {
    // The fixes on the lines asked about: safe ones first, as they are
    // the ones to prefer.
    const size_t firstLine = lines.position(request.start).line;
    const size_t lastLine = lines.position(request.end).line;
    for (const nFix::tFixTier tier : {nFix::tFixTier::kSafe, nFix::tFixTier::kBringUp}) {
      std::vector<nFix::tDocumentFix> fixes;
      const nFix::tFixStatus status = nFix::documentFixes(bytes, settings, tier, fixes);
      if (status.failed()) fail(status);
      for (const nFix::tDocumentFix& fix : fixes) {
        if (fix.edits.empty()) continue;
        const size_t fixFirst = lines.position(fix.edits.firstByte()).line;
        const size_t fixLast = lines.position(fix.edits.endByte()).line;
        if (fixLast < firstLine || fixFirst > lastLine) continue;
        const bool safe = tier == nFix::tFixTier::kSafe;
        const char* kind = findingKind(fix.kind).name;
        tJson action = {{"title", (safe ? "" : kBringUpMark) + fix.title}, {"kind", kQuickFix}};
        const tJson diagnostics = answered(request.diagnostics, kind);
        if (!diagnostics.empty()) action["diagnostics"] = diagnostics;
        if (safe) action["isPreferred"] = true;
        action["edit"] = workspaceEdit(*request.uri, textEdits(fix.edits, bytes, lines, encoding));
        actions.push_back(std::move(action));
      }
    }
  }
  if (isAskedFor(request.only, kFixAll)) {
    std::vector<tAppliedFix> applied;
    nFix::tFixOutcome outcome;
    const nFix::tFixStatus status = fixBytes(bytes, settings, false, outcome, applied);
    if (status.failed()) fail(status);
    if (!applied.empty())
      actions.push_back({{"title", "fix all safe: " + std::to_string(applied.size()) +
                                       (applied.size() == 1 ? " fix, as qvini fix makes it"
                                                            : " fixes, as qvini fix makes them")},
                         {"kind", kFixAll},
                         {"edit", workspaceEdit(*request.uri, textEdits(outcome.edits, bytes, lines,
                                                                        encoding))}});
  }
  return actions;
}

}  // namespace nLsp
}  // namespace nQVIni
