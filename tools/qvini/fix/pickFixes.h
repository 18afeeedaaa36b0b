// The fixes one pass applies: the fixes found for the same bytes may
// overlap, and an overlapping one waits for the next pass, which finds it
// again (or finds it gone) in the bytes this pass leaves.
#pragma once
#include <cstddef>
#include <vector>

#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

struct tPick {
  tEditSet edits;               // the chosen fixes' edits, together
  std::vector<size_t> chosen;   // indexes into the fixes, in the order they were chosen
  std::vector<size_t> waiting;  // those that overlap a chosen one, in the same order
};

// Chooses fixes in the order of their first byte, a tie going to the fix
// given first, and takes each one whose edits overlap none of those chosen
// before it, but for what it inserts where a chosen one inserts: that goes
// after the chosen one's bytes. Empty fixes are neither chosen nor waiting. The choice depends
// only on the fixes' spans and their order, so one file always gives the
// same passes.
tPick pickFixes(const std::vector<tEditSet>& fixes);

}  // namespace nFix
}  // namespace nQVIni
