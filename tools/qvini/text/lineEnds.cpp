#include "tools/qvini/text/lineEnds.h"

#include <string>

namespace nQVIni {
namespace nFix {

namespace {

enum class tEnd { kNone, kLf, kCrLf, kCr, kDoubled };

tEnd endOf(const tLineTable& lines, std::string_view bytes, size_t line) {
  const size_t from = lines.textEnd(line);
  const size_t length = lines.lineEnd(line) - from;
  if (length == 0) return tEnd::kNone;
  if (length == 2) return tEnd::kCrLf;
  return bytes[from] == '\n' ? tEnd::kLf : tEnd::kCr;
}

// A line's end, or the doubled ends that begin with it: CR CR LF or LF CR
// again and again, as a script writing "\r\n" in text mode leaves them.
// The loader ends a line at each byte of them; a person meant one each.
struct tSpan {
  tEnd end;
  size_t lastLine;  // of those whose ends the span holds
  size_t from;      // the span's bytes
  size_t to;
  size_t meant;  // line ends a person meant: one, or one per pair
};

// The bytes from `from` that are `unit` again and again, ending where a
// line ends (never between the CR and the LF of a CR LF): their count.
size_t unitsAt(std::string_view bytes, size_t from, std::string_view unit) {
  size_t count = 0;
  while (bytes.substr(from + count * unit.size(), unit.size()) == unit) ++count;
  const auto splitsCrLf = [&](size_t units) {
    const size_t at = from + units * unit.size();
    return units > 0 && at < bytes.size() && bytes[at - 1] == '\r' && bytes[at] == '\n';
  };
  while (splitsCrLf(count)) --count;
  return count;
}

tSpan spanAt(const tLineTable& lines, std::string_view bytes, size_t line) {
  const tEnd end = endOf(lines, bytes, line);
  const size_t from = lines.textEnd(line);
  const tSpan one = {end, line, from, lines.lineEnd(line), 1};
  if (end != tEnd::kCr && end != tEnd::kLf) return one;
  const std::string_view unit = end == tEnd::kCr ? "\r\r\n" : "\n\r";
  const size_t count = unitsAt(bytes, from, unit);
  if (count == 0) return one;
  const size_t to = from + count * unit.size();
  size_t last = line;
  while (lines.lineEnd(last) < to) ++last;
  return {tEnd::kDoubled, last, from, to, count};
}

void countOne(uint32_t& count, size_t times = 1) {
  count = times >= UINT32_MAX - count ? UINT32_MAX : static_cast<uint32_t>(count + times);
}

// Calls `each` with every span of the file in order, until it returns false.
template <typename tEach>
void forEachSpan(const tLineTable& lines, std::string_view bytes, tEach each) {
  for (size_t line = 1; line <= lines.lineCount();) {
    const tSpan span = spanAt(lines, bytes, line);
    if (!each(line, span)) return;
    line = span.lastLine + 1;
  }
}

}  // namespace

bool mainIsCrLf(const tLineEndCounts& counts) { return counts.crLf >= counts.lf; }

bool lineEndsDiffer(const tLineEndCounts& counts) {
  return counts.cr > 0 || counts.doubled > 0 || (counts.lf > 0 && counts.crLf > 0);
}

tLineEndCounts countLineEnds(const tLineTable& lines, std::string_view bytes) {
  tLineEndCounts counts;
  forEachSpan(lines, bytes, [&counts](size_t, const tSpan& span) {
    switch (span.end) {
      case tEnd::kLf:
        countOne(counts.lf);
        break;
      case tEnd::kCrLf:
        countOne(counts.crLf);
        break;
      case tEnd::kCr:
        countOne(counts.cr);
        break;
      case tEnd::kDoubled:
        countOne(counts.doubled, span.meant);
        break;
      case tEnd::kNone:
        break;
    }
    return true;
  });
  if (!lineEndsDiffer(counts)) return counts;
  const tEnd main = mainIsCrLf(counts) ? tEnd::kCrLf : tEnd::kLf;
  forEachSpan(lines, bytes, [&counts, main](size_t line, const tSpan& span) {
    if (span.end != tEnd::kNone && span.end != main) counts.firstOdd = line;
    return counts.firstOdd == 0;
  });
  return counts;
}

tEditSet lineEndEdits(const tLineTable& lines, std::string_view bytes) {
  tEditSet edits;
  const tLineEndCounts counts = countLineEnds(lines, bytes);
  if (!lineEndsDiffer(counts)) return edits;
  const tEnd main = mainIsCrLf(counts) ? tEnd::kCrLf : tEnd::kLf;
  const std::string mainBytes = main == tEnd::kCrLf ? "\r\n" : "\n";
  forEachSpan(lines, bytes, [&](size_t line, const tSpan& span) {
    if (line < counts.firstOdd || span.end == tEnd::kNone || span.end == main) return true;
    std::string meant;
    for (size_t i = 0; i < span.meant; ++i) meant += mainBytes;
    // In the order of the spans: adding costs a constant.
    edits.add({span.from, span.to - span.from, meant});
    return true;
  });
  return edits;
}

}  // namespace nFix
}  // namespace nQVIni
