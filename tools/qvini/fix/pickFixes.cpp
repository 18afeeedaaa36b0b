#include "tools/qvini/fix/pickFixes.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <map>

namespace nQVIni {
namespace nFix {

namespace {

// The chosen edits by their start while the pick goes on: a fix's edits
// may fall anywhere among them, and the set takes them in span order once
// the pick is done.
class tChosen {
 public:
  // Whether `edit` overlaps none of the chosen ones, or joins the one at
  // its place.
  bool fits(const tEdit& edit) const {
    const auto next = _edits.upper_bound(edit.start);
    if (next != _edits.begin()) {
      const tEdit& before = std::prev(next)->second;
      if (joins(before, edit)) return true;
      if (overlaps(before, edit)) return false;
    }
    return next == _edits.end() || !overlaps(next->second, edit);
  }
  void add(const tEdit& edit) {
    const auto next = _edits.upper_bound(edit.start);
    if (next != _edits.begin() && joins(std::prev(next)->second, edit)) {
      join(std::prev(next)->second, edit);
      return;
    }
    [[maybe_unused]] const bool added = _edits.emplace(edit.start, edit).second;
    assert(added);
  }
  tEditSet set() const {
    tEditSet set;
    for (const auto& edit : _edits) {
      [[maybe_unused]] const bool added = set.add(edit.second);
      assert(added);
    }
    return set;
  }

 private:
  std::map<size_t, tEdit> _edits;
};

}  // namespace

tPick pickFixes(const std::vector<tEditSet>& fixes) {
  std::vector<size_t> order;
  order.reserve(fixes.size());
  for (size_t index = 0; index < fixes.size(); ++index)
    if (!fixes[index].empty()) order.push_back(index);
  std::stable_sort(order.begin(), order.end(), [&fixes](size_t left, size_t right) {
    return fixes[left].firstByte() < fixes[right].firstByte();
  });
  tPick pick;
  tChosen chosen;
  for (const size_t index : order) {
    const std::vector<tEdit>& edits = fixes[index].edits();
    // What another fix inserts at the same place goes after what the
    // earlier one gives there: the order they come in is the file's.
    if (std::all_of(edits.begin(), edits.end(),
                    [&chosen](const tEdit& edit) { return chosen.fits(edit); })) {
      // Each of the fix's edits fits the chosen ones, and they fit each
      // other.
      for (const tEdit& edit : edits) chosen.add(edit);
      pick.chosen.push_back(index);
    } else {
      pick.waiting.push_back(index);
    }
  }
  pick.edits = chosen.set();
  return pick;
}

}  // namespace nFix
}  // namespace nQVIni
