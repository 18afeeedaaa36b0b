#include "tools/qvini/fix/pickFixes.h"

#include <algorithm>
#include <cassert>

namespace nQVIni {
namespace nFix {

tPick pickFixes(const std::vector<tEditSet>& fixes) {
  std::vector<size_t> order;
  order.reserve(fixes.size());
  for (size_t index = 0; index < fixes.size(); ++index)
    if (!fixes[index].empty()) order.push_back(index);
  std::stable_sort(order.begin(), order.end(), [&fixes](size_t left, size_t right) {
    return fixes[left].firstByte() < fixes[right].firstByte();
  });
  tPick pick;
  for (const size_t index : order) {
    const std::vector<tEdit>& edits = fixes[index].edits();
    // What another fix inserts at the same place goes after what the
    // earlier one inserts there: the order they come in is the file's.
    const bool fits = std::all_of(edits.begin(), edits.end(), [&pick](const tEdit& edit) {
      return pick.edits.accepts(edit) || pick.edits.joins(edit);
    });
    if (fits) {
      // Each of the fix's edits fits the chosen ones, and they fit each
      // other. Fixes come in the order of their first byte, so most edits
      // go to the end of the set.
      for (const tEdit& edit : edits) {
        [[maybe_unused]] const bool added = pick.edits.add(edit) || pick.edits.join(edit);
        assert(added);
      }
      pick.chosen.push_back(index);
    } else {
      pick.waiting.push_back(index);
    }
  }
  return pick;
}

}  // namespace nFix
}  // namespace nQVIni
