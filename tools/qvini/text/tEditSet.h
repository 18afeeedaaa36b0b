// Edits of a file's bytes as they are on disk: each replaces one span with
// new bytes, and everything outside the spans stays byte for byte. One fix
// is one set of edits, applied all together or not at all.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace nQVIni {
namespace nFix {

struct tEdit {
  size_t start;       // the first byte replaced
  size_t length;      // how many bytes are replaced; 0 inserts before `start`
  std::string bytes;  // what takes their place; empty deletes them
  // The replaced bytes simply go, and `bytes` is what fixes insert where
  // they began (tEditSet::join).
  bool joined = false;

  size_t end() const { return start + length; }
};

// Two edits overlap when they replace a byte in common, or when one inserts
// where the other begins, ends or replaces: the order of the two would then
// be a guess. Edits that only abut (one ends where the other begins, both
// replacing bytes) do not overlap.
bool overlaps(const tEdit& first, const tEdit& second);

// True when `insertion` inserts where `at` inserts, or where `at` deletes
// from: then the order of the two is no guess, and what the insertion
// gives may go after what `at` gives.
bool joins(const tEdit& at, const tEdit& insertion);
// Puts the bytes of `insertion` after those of `into`, which it joins.
void join(tEdit& into, const tEdit& insertion);

// The edits of one fix, or of one pass: in the order of their spans, none
// overlapping another.
class tEditSet {
 public:
  // False, the set unchanged, when `edit` overlaps one of the set's edits.
  // Adding in the order of the spans costs a constant; otherwise the rest
  // of the set moves up.
  bool add(tEdit edit);
  // False when one of the set's edits overlaps `edit`.
  bool accepts(const tEdit& edit) const;
  // The set with `other`'s edits too; false, the set unchanged, when one
  // of them overlaps one of the set's or another of its own.
  bool merge(const tEditSet& other);

  const std::vector<tEdit>& edits() const { return _edits; }
  bool empty() const { return _edits.empty(); }
  // The first byte the set touches, and one past the last.
  size_t firstByte() const;
  size_t endByte() const;

 private:
  std::vector<tEdit> _edits;
};

}  // namespace nFix
}  // namespace nQVIni
