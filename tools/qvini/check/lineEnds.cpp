/*
 * Turns the counts of a file's line ends into at most one finding, and that finding into its
 * message. Three of the counts travel in the finding's own fields, but the doubled ends are kept
 * in _doubledEnds, so the message has to come from the account that made the report.
 */
#include <algorithm>

#include "tools/qvini/check/account.h"
#include "tools/qvini/fix/lineEnds.h"

namespace nQVIni {

void tCheckAccount::reportLineEnds(const nFix::tLineTable& lines, std::string_view bytes) {
  reportLineEnds(lines, nFix::countLineEnds(lines, bytes));
}

void tCheckAccount::reportLineEnds(const nFix::tLineTable& lines,
                                   const nFix::tLineEndCounts& counts) {
  if (!nFix::lineEndsDiffer(counts)) return;
  // The loader's line that holds the first odd line's start: the last one
  // that begins at or before it.
  const int64_t start = static_cast<int64_t>(lines.lineStart(counts.firstOdd));
  // The offsets have to be in rising order for this search. With offsets 0, 10, 25 and a start of
  // 12 it stops at 25, two places in, so the line is 2; the floor of 1 covers a start before every
  // offset.
  const auto after = std::upper_bound(_lineOffsets.begin(), _lineOffsets.end(), start);
  const int32_t line = static_cast<int32_t>(std::max<ptrdiff_t>(after - _lineOffsets.begin(), 1));
  // The cap keeps a huge count from equalling kNoDetail, the mark for no detail.
  const auto detail = [](uint32_t count) { return std::min(count, kNoDetail - 1); };
  tFinding finding = {line, tFindingId::kLineEnds, detail(counts.lf), detail(counts.crLf)};
  finding.extra = detail(counts.cr);
  _doubledEnds = detail(counts.doubled);
  add(finding);
}

std::string tCheckAccount::lineEndsMessage(const tFinding& finding) const {
  const auto counted = [](uint32_t count, const char* end) {
    return std::to_string(count) + (count == 1 ? " line ends" : " lines end") + " in " + end;
  };
  std::string ends;
  const std::pair<uint32_t, const char*> kinds[] = {{finding.detail, "LF"},
                                                    {finding.more, "CR LF"},
                                                    {finding.extra, "a CR alone"},
                                                    {_doubledEnds, "CR CR LF or LF CR"}};
  for (const auto& kind : kinds) {
    if (kind.first == 0) continue;
    if (!ends.empty()) ends += ", ";
    ends += counted(kind.first, kind.second);
  }
  // A tie goes to CR LF, as does a file with neither kind (0 >= 0).
  const bool crLf = finding.more >= finding.detail;
  const std::string main = crLf ? "CR LF" : "LF";
  // Doubled ends take over the explanation even when other kinds are counted too.
  if (_doubledEnds > 0)
    return ends +
           ": a line end written twice, as a script writing \"\\r\\n\" in text mode "
           "does; the loader reads an empty line after each, and an editor shows the file "
           "double-spaced; one " +
           main + " for each (the file's main one) changes no lookup";
  return ends + ": " +
         (finding.extra > 0 ? "an editor shows a line that ends in a CR alone joined to the next"
                            : "an editor shows the CR of each CR LF as ^M") +
         ", while the loader ends a line at each; one line end for all (" + main +
         ", the file's main one) changes nothing the loader reads";
}

}  // namespace nQVIni
