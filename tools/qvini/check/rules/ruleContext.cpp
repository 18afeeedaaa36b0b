/*
 * Keeps texts of the file for findings and turns the loader's line numbers into an editor's. A
 * kept text is known by its index in `excerpts`, so entries here are only appended or overwritten
 * in place. keepTag remembers which excerpts still lean on an item's own text, and releaseTags
 * must run while that text is still there to copy.
 */
#include "tools/qvini/check/rules/ruleContext.h"

#include <cassert>

namespace nQVIni {

uint32_t tRuleContext::keep(const char* text, const char* kept) {
  assert(excerpts.size() < kNoDetail && "a finding refers to the excerpt by its place");
  excerpts.push_back(excerptOf(text, kept));
  return static_cast<uint32_t>(excerpts.size() - 1);
}

uint32_t tRuleContext::keepTag(const char* tag, const tIniItem* item) {
  const uint32_t kept = keep(tag, item->tag);
  if (excerpts[kept].kept) keptTags[item].push_back(kept);
  return kept;
}

void tRuleContext::releaseTags(const tIniItem* item) {
  const auto kept = keptTags.find(item);
  if (kept == keptTags.end()) return;
  // Overwriting in place keeps the indexes that findings hold valid.
  for (const uint32_t excerpt : kept->second) excerpts[excerpt] = excerptOf(excerpts[excerpt].kept);
  keptTags.erase(kept);
}

int64_t tRuleContext::offsetOfLine(int32_t line) const {
  if (line <= 0 || static_cast<size_t>(line) > lineOffsets.size()) return -1;
  return lineOffsets[static_cast<size_t>(line) - 1];
}

tEditorPosition tRuleContext::editorPosition(const nFix::tLineTable& lines,
                                             int32_t loaderLine) const {
  const int64_t offset = offsetOfLine(loaderLine);
  if (offset < 0) return {0, 0};
  const nFix::tPosition position = lines.position(
      disk ? disk->diskOffset(static_cast<size_t>(offset)) : static_cast<size_t>(offset));
  const int32_t line = position.line < static_cast<size_t>(INT32_MAX)
                           ? static_cast<int32_t>(position.line)
                           : INT32_MAX;
  return {line, position.column};
}

std::string tRuleContext::lineText(const nFix::tLineTable& lines, int32_t line) const {
  return std::to_string(editorPosition(lines, line).line);
}

}  // namespace nQVIni
