// What several rules of qvini check share of one load: the settings the
// document was loaded with, where each of the loader's lines begins, the
// excerpts that findings refer to, the outcomes of the chassis that send a
// request, and the findings themselves. The rules note into it while the
// loader runs and read it when a finding is printed or repaired.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/finding.h"
#include "tools/qvini/text/diskOffsets.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {

// Where the loader's `loaderLine` begins, as an editor counts lines and
// columns; {0, 0} for none. The one conversion of the loader's lines that
// the positions and the messages share.
struct tEditorPosition {
  int32_t line;
  size_t column;
};

// The chassis that reads a section, and its outcome in the outcomes
// (kNoDetail: it sends nothing and records the error).
struct tChassisReader {
  uint32_t chassis;
  uint32_t sent;
};

struct tRuleContext {
  tRuleContext(uint32_t loadFlags, int32_t isCaseSensitive)
      : flags(loadFlags), caseSensitive(isCaseSensitive) {}

  // A text of the file kept as an excerpt; its place in `excerpts`.
  uint32_t keep(const char* text, const char* kept = nullptr);
  // An item's tag as written on a line: the item's own text while the item
  // keeps it, else a copy of its first bytes.
  uint32_t keepTag(const char* tag, const tIniItem* item);
  // Before a run's join releases or renames `item`: the tags kept as its
  // own are copied.
  void releaseTags(const tIniItem* item);
  void add(const tFinding& finding) { findings.push_back(finding); }
  // Where the loader's `line` begins in the file; -1 for none (0, or past
  // the lines the loader counted).
  int64_t offsetOfLine(int32_t line) const;
  tEditorPosition editorPosition(const nFix::tLineTable& lines, int32_t loaderLine) const;
  // A loader's line as the messages number it: as `lines` numbers it.
  std::string lineText(const nFix::tLineTable& lines, int32_t line) const;

  // For bytes that stand in for the file on disk (fix --diff): where each
  // byte stood there, or null.
  const nFix::tDiskOffsets* disk = nullptr;
  uint32_t flags;
  int32_t caseSensitive;
  int32_t lineCount = 0;             // the loader's lines, stopping at the largest count
  std::vector<int64_t> lineOffsets;  // where each of the loader's lines begins
  std::vector<int32_t> headerLines;  // of every header the loader takes, in order
  // Of each section repeated, the line of its first header (iniNoLine for
  // the items before any).
  std::unordered_map<const tIniSection*, int32_t> firstHeaderLine;
  const tIniSection* currentSection = nullptr;  // of the load, as headers give it
  // The last conflict marker's line: its bad line is told with the conflict.
  int32_t markerLine = iniNoLine;
  std::vector<tExcerpt> excerpts;
  std::unordered_map<const tIniItem*, std::vector<uint32_t>> keptTags;  // by keepTag
  std::vector<tChassisOutcome> outcomes;  // of the chassis that send a request
  // Once loaded: the chassis that reads each section it reads, the
  // sections that no chassis reads (the items before the
  // first header among them), and whether a chassis reads any; while the
  // rules finish, how the hook looks a chassis up.
  std::unordered_map<const tIniSection*, tChassisReader> readers;
  std::vector<const tIniSection*> unread;
  bool anyRead = false;
  const tChassisLookup* lookup = nullptr;
  std::vector<tFinding> findings;
};

}  // namespace nQVIni
