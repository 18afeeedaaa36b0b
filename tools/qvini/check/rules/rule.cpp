/*
 * Holds what iRule does where a rule overrides nothing, and the helpers of tFixContext that rules
 * use to build repairs. A repair finds its text with find, which searches what lineText returns
 * and answers with an offset into the whole file, then hands its edits to add.
 */
#include "tools/qvini/check/rules/rule.h"

#include <utility>

#include "tools/qvini/check/chassisOutcome.h"

namespace nQVIni {

void iRule::onLine(tRuleContext&, int32_t, const char*, int32_t, int64_t) {}

void iRule::onSection(tRuleContext&, int32_t, const char*, const tIniSection*, int32_t, int32_t) {}

void iRule::onItem(tRuleContext&, int32_t, const tIniSection*, const char*, const tIniItem*) {}

void iRule::onDropped(tRuleContext&, int32_t, const tIniSection*, const char*) {}

void iRule::onLineTable(tRuleContext&, const nFix::tLineTable&, const nFix::tLineEndCounts&) {}

void iRule::finish(tRuleContext&, const tIniDocument&) {}

// Works from the finding's item; a rule that passes none to findingWith has to override this to
// give a tag, as kept-quotes does from its excerpts.
tTextField iRule::tagOf(const tRuleContext&, const tFinding& finding) const {
  return fieldOf(finding.item ? finding.item->tag : nullptr);
}

void iRule::addIdentity(const tRuleContext&, const tFinding&, std::string&) const {}

bool iRule::namedChassis(const tRuleContext&, const tFinding&, uint32_t&) const { return false; }

void iRule::offerFixes(const tFixContext&, const tFinding&, nFix::tFixTier,
                       std::vector<nFix::tDocumentFix>&) const {}

// The line's range reaches to the next line's start, so the line end is trimmed off here, down to
// an empty view for a blank line. The view points into `bytes` and copies nothing.
std::string_view tFixContext::lineText(int32_t line) const {
  const size_t start = lines.start(line);
  size_t end = lines.end(line);
  while (end > start &&
         (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == '\0'))
    --end;
  return std::string_view(bytes.data() + start, end - start);
}

// `from` counts from the line's start, the result from the file's: a piece 4 bytes into a line
// that begins at 100 gives 104. npos is returned as it is, since adding the start would make it
// look like a place.
size_t tFixContext::find(int32_t line, const char* piece, size_t from) const {
  const size_t at = lineText(line).find(piece, from);
  return at == std::string_view::npos ? at : lines.start(line) + at;
}

uint32_t tFixContext::chassisOf(const tIniSection* section) {
  uint32_t number = 0;
  return section && chassisNumberOf(section->name, number) ? number : 0;
}

void tFixContext::add(std::vector<nFix::tDocumentFix>& fixes, tFindingId kind, nFix::tEditSet edits,
                      std::string title) {
  // Without edits no fix is added, so a caller that changes the new fix afterwards first checks
  // that `fixes` grew, as merged-section does.
  if (edits.empty()) return;
  // Read before the edits are moved into the fix.
  const size_t at = edits.firstByte();
  fixes.push_back({kind, std::move(edits), std::move(title), 0, at});
}

}  // namespace nQVIni
