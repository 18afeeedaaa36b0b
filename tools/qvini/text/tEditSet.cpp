/*
 * Keeps edits in a vector sorted by start and decides when two of them conflict. Adding or testing
 * an edit finds its place by binary search and checks only the neighbours there, while merging
 * interleaves two sorted sets and checks adjacent pairs. A refused edit or merge leaves the set as
 * it was.
 */
#include "tools/qvini/text/tEditSet.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace nQVIni {
namespace nFix {

bool overlaps(const tEdit& first, const tEdit& second) {
  if (first.start < second.end() && second.start < first.end()) return true;
  // An insertion touches whatever begins or ends where it is.
  const bool inserts = first.length == 0 || second.length == 0;
  // Inclusive bounds: an insertion at 5 touches a replacement of [2, 5), while replacements of [2,
  // 5) and [5, 7) pass both tests.
  return inserts && first.start <= second.end() && second.start <= first.end();
}

bool joins(const tEdit& at, const tEdit& insertion) {
  // A deletion that took an insertion has bytes of its own, so only `joined` lets further
  // insertions in.
  return insertion.length == 0 && at.start == insertion.start &&
         (at.length == 0 || at.bytes.empty() || at.joined);
}

void join(tEdit& into, const tEdit& insertion) {
  assert(joins(into, insertion));
  into.bytes += insertion.bytes;
  if (into.length > 0) into.joined = true;
}

namespace {

// The first edit of `edits` that begins after `start`: of non-overlapping
// edits in span order, only it and the one before it can overlap an edit
// that begins at `start`.
std::vector<tEdit>::const_iterator after(const std::vector<tEdit>& edits, size_t start) {
  return std::upper_bound(edits.begin(), edits.end(), start,
                          [](size_t value, const tEdit& edit) { return value < edit.start; });
}

bool fits(const std::vector<tEdit>& edits, std::vector<tEdit>::const_iterator next,
          const tEdit& edit) {
  if (next != edits.end() && overlaps(*next, edit)) return false;
  if (next != edits.begin() && overlaps(*(next - 1), edit)) return false;
  return true;
}

}  // namespace

bool tEditSet::accepts(const tEdit& edit) const {
  return fits(_edits, after(_edits, edit.start), edit);
}

bool tEditSet::add(tEdit edit) {
  // The last edit has the greatest start and end, so an edit beginning later needs no other check.
  if (_edits.empty() || _edits.back().start < edit.start) {
    if (!_edits.empty() && overlaps(_edits.back(), edit)) return false;
    _edits.push_back(std::move(edit));
    return true;
  }
  const auto next = after(_edits, edit.start);
  if (!fits(_edits, next, edit)) return false;
  _edits.insert(next, std::move(edit));
  return true;
}

bool tEditSet::merge(const tEditSet& other) {
  std::vector<tEdit> joined;
  joined.reserve(_edits.size() + other._edits.size());
  std::merge(_edits.begin(), _edits.end(), other._edits.begin(), other._edits.end(),
             std::back_inserter(joined),
             [](const tEdit& left, const tEdit& right) { return left.start < right.start; });
  // With starts sorted, adjacent pairs that don't overlap rule out overlaps further apart.
  // `_edits` is replaced only after every pair passes.
  for (size_t index = 1; index < joined.size(); ++index)
    if (overlaps(joined[index - 1], joined[index])) return false;
  _edits = std::move(joined);
  return true;
}

size_t tEditSet::firstByte() const {
  assert(!_edits.empty());
  return _edits.front().start;
}

size_t tEditSet::endByte() const {
  assert(!_edits.empty());
  return _edits.back().end();
}

}  // namespace nFix
}  // namespace nQVIni
