// The line ends of a file as an editor sees them, and the one fix that gives
// every line the same one. vim shows a lone CR as no line end at all (two
// lines as one) and, among LF lines, the CR of a CR LF as ^M; the loader
// ends a line at each of them, so one line end for all changes no lookup.
// CR CR LF and LF CR, as a script writing "\r\n" in text mode leaves them,
// end two lines for the loader, the second empty; a person meant one, and
// the empty line the fix takes out holds nothing a lookup reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/qvini/text/tEditSet.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {
namespace nFix {

struct tLineEndCounts {
  // Lines ending in each, stopping at the largest count.
  uint32_t lf = 0;
  uint32_t crLf = 0;
  uint32_t cr = 0;  // a CR alone
  // Line ends written doubled, CR CR LF or LF CR: one for each pair.
  uint32_t doubled = 0;
  // The first line whose end is not the main one (from 1), or 0.
  size_t firstOdd = 0;
};

tLineEndCounts countLineEnds(const tLineTable& lines, std::string_view bytes);

// The line end every line gets: the more frequent of LF and CR LF, and
// CR LF on a tie, as for a file with neither (the system's own).
bool mainIsCrLf(const tLineEndCounts& counts);
// True when some line ends in another way than the main one.
bool lineEndsDiffer(const tLineEndCounts& counts);

// The edits that give every line the main line end: one per line that ends
// otherwise, one per run of doubled line ends (each pair becoming one), a
// last line without a line end left as it is.
tEditSet lineEndEdits(const tLineTable& lines, std::string_view bytes);

}  // namespace nFix
}  // namespace nQVIni
