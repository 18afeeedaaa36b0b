// qvini check's continuation runs: found in the rebuilt document before the
// merge, reported with the item each became in the loaded one.
#include "tools/qvini/checkAnalysis.h"

#include <cstring>

#include "ini/ini.h"

namespace nQvini {

namespace {

// A run's numbers are listed up to this many in a message.
constexpr int32_t kListedNumbers = 8;

std::string lineSpan(int32_t first, int32_t last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

// Follows the case rule of the loaded document, so two base tags differ here only if they differ
// under that rule.
bool tCheckAnalysis::sameNames(const char* a, const char* b) const {
  return _loaded.caseSensitive ? std::strcmp(a, b) == 0 : iniCompareNoCase(a, b) == 0;
}

// Positions count from 1 and belong to the lists before joining, while a run must be found again
// after it. `removed` bridges the two: it counts the items that earlier runs of the same section
// lose. With runs at 2 to 4 and 6 to 7, the first becomes item 2 and removes two items, so the
// second becomes item 6 - 2 = 4.
void tCheckAnalysis::collectRuns() {
  const int32_t count = recordListCount(_rebuilt->sections);
  for (int32_t s = 1; s <= count; ++s) {
    const tIniSection* section = iniSectionAt(_rebuilt->sections, s);
    int32_t removed = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t start = 1;
    while (iniFindContinuationRun(section, start, &first, &last)) {
      // The run is described before `removed` grows, since its own joined item takes the place of
      // its first piece.
      _runs.push_back(describeRun(s, first, last, removed));
      removed += last - first;
      start = last + 1;
    }
  }
}

tCheckAnalysis::tRun tCheckAnalysis::describeRun(int32_t s, int32_t first, int32_t last,
                                                 int32_t removed) const {
  const tRecordList* items = iniSectionAt(_rebuilt->sections, s)->items;
  const tIniItem* head = iniItemAt(items, first);
  // The returned length is that of the tag without its number suffix, which makes it the length of
  // the base tag.
  const int32_t headLength = iniParseLineSuffix(head->tag, nullptr, nullptr, nullptr, 0);
  const std::string headBase(head->tag, static_cast<size_t>(headLength));
  std::string numbers;
  std::string expected;
  bool ordered = true;
  std::string otherBase;
  int32_t otherLine = iniNoLine;
  for (int32_t position = first; position <= last; ++position) {
    const tIniItem* item = iniItemAt(items, position);
    int32_t number = 0;
    const int32_t length = iniParseLineSuffix(item->tag, nullptr, &number, nullptr, 0);
    // A regular run numbers its pieces by their place in it, starting at 1. Numbers 1, 3, 4 clear
    // `ordered` at the second piece and are reported as "1, 3, 4 instead of 1, 2, 3".
    const int32_t piece = position - first + 1;
    if (number != piece) ordered = false;
    if (piece <= kListedNumbers) {
      // Pieces 1 to 8 are listed, the ninth adds the dots once and later ones add nothing, so the
      // message stays short however long the run is.
      numbers += (piece > 1 ? ", " : "") + std::to_string(number);
      expected += (piece > 1 ? ", " : "") + std::to_string(piece);
    } else if (piece == kListedNumbers + 1) {
      numbers += ", ...";
      expected += ", ...";
    }
    const std::string base(item->tag, static_cast<size_t>(length));
    // Only the first differing base tag is kept; `otherLine` still being iniNoLine means that none
    // was found yet.
    if (otherLine == iniNoLine && !sameNames(base.c_str(), headBase.c_str())) {
      otherBase = base;
      otherLine = item->line;
    }
  }
  // Stays empty for a regular run, which is how reportRuns knows not to warn.
  std::string odd;
  if (otherLine != iniNoLine)
    odd = "its base tags differ (" + shownText(headBase) + ", then " + shownText(otherBase) +
          " at line " + std::to_string(otherLine) + ")";
  if (!ordered)
    odd += (odd.empty() ? "its numbers go " : " and its numbers go ") + numbers + " instead of " +
           expected;
  return {s, first - removed, head->line, iniItemAt(items, last)->line, last - first + 1, odd};
}

void tCheckAnalysis::reportRuns() {
  for (const tRun& run : _runs) {
    // The loaded document equals the rebuilt one once merged: the joined item
    // is there.
    const tIniSection* section = iniSectionAt(_loaded.sections, run.section);
    // `run.position` already allows for the items lost to earlier runs, so it can index the joined
    // list directly.
    const tIniItem* joined = iniItemAt(section->items, run.position);
    const std::string span = lineSpan(run.firstLine, run.lastLine);
    if (!run.odd.empty())
      add(run.firstLine, tSeverity::kWarning, "odd-run", section->name, joined->tag,
          "the continuation run of " + span + " is joined into " + shownText(joined->tag) +
              ", but " + run.odd);
    // An odd run is joined all the same, so it gets this note as well as its warning, both at the
    // line of its first piece.
    add(run.firstLine, tSeverity::kNote, "joined-value", section->name, joined->tag,
        "the continuation run of " + span + " (" + std::to_string(run.pieces) +
            (run.pieces == 1 ? " item" : " items") + ") is joined into " + shownText(joined->tag) +
            " = " + shownText(joined->value ? joined->value : ""));
  }
  // The runs are spent once reported; a second call would add nothing.
  _runs.clear();
}

}  // namespace nQvini
