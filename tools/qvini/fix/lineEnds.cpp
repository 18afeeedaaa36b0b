/*
 * Classifies the end of each line by its length and first byte, tallies the kinds, and turns the
 * minority ones into edits. The counts decide both whether anything differs and which end wins, so
 * the edits start from a full count of the same bytes.
 */
#include "tools/qvini/fix/lineEnds.h"

#include <string>

namespace nQVIni {
namespace nFix {

namespace {

enum class tEnd { kNone, kLf, kCrLf, kCr };

tEnd endOf(const tLineTable& lines, std::string_view bytes, size_t line) {
  const size_t from = lines.textEnd(line);
  const size_t length = lines.lineEnd(line) - from;
  if (length == 0) return tEnd::kNone;
  if (length == 2) return tEnd::kCrLf;
  return bytes[from] == '\n' ? tEnd::kLf : tEnd::kCr;
}

// A count that wrapped to 0 would read as no such line and hide a mix.
void countOne(uint32_t& count) {
  if (count < UINT32_MAX) ++count;
}

}  // namespace

// Lone CRs have no vote: 5 CR and 1 LF give LF, while CRs alone tie at 0 and give CR LF.
bool mainIsCrLf(const tLineEndCounts& counts) { return counts.crLf >= counts.lf; }

bool lineEndsDiffer(const tLineEndCounts& counts) {
  return counts.cr > 0 || (counts.lf > 0 && counts.crLf > 0);
}

tLineEndCounts countLineEnds(const tLineTable& lines, std::string_view bytes) {
  tLineEndCounts counts;
  for (size_t line = 1; line <= lines.lineCount(); ++line) {
    switch (endOf(lines, bytes, line)) {
      case tEnd::kLf:
        countOne(counts.lf);
        break;
      case tEnd::kCrLf:
        countOne(counts.crLf);
        break;
      case tEnd::kCr:
        countOne(counts.cr);
        break;
      case tEnd::kNone:
        break;
    }
  }
  if (!lineEndsDiffer(counts)) return counts;
  const tEnd main = mainIsCrLf(counts) ? tEnd::kCrLf : tEnd::kLf;
  // A second walk, as the main end is known only once every line is counted.
  for (size_t line = 1; line <= lines.lineCount() && counts.firstOdd == 0; ++line) {
    const tEnd end = endOf(lines, bytes, line);
    if (end != tEnd::kNone && end != main) counts.firstOdd = line;
  }
  return counts;
}

tEditSet lineEndEdits(const tLineTable& lines, std::string_view bytes) {
  tEditSet edits;
  const tLineEndCounts counts = countLineEnds(lines, bytes);
  if (!lineEndsDiffer(counts)) return edits;
  const tEnd main = mainIsCrLf(counts) ? tEnd::kCrLf : tEnd::kLf;
  const std::string mainBytes = main == tEnd::kCrLf ? "\r\n" : "\n";
  // Lines before firstOdd need no edit, and it is at least 1 here because differing counts mean
  // some line departs from the main end.
  for (size_t line = counts.firstOdd; line <= lines.lineCount(); ++line) {
    const tEnd end = endOf(lines, bytes, line);
    if (end == tEnd::kNone || end == main) continue;
    const size_t from = lines.textEnd(line);
    // In the order of the spans: adding costs a constant.
    edits.add({from, lines.lineEnd(line) - from, mainBytes});
  }
  return edits;
}

}  // namespace nFix
}  // namespace nQVIni
