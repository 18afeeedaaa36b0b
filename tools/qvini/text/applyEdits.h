// Edits applied to bytes, and the edits of several passes as one set on the
// bytes the first pass began with (for the diff and the SARIF log).
#pragma once
#include <cstddef>
#include <string>

#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

// True when every edit's span lies within `size` bytes.
bool editsFit(const tEditSet& edits, size_t size);

// `bytes` with `edits` applied: the bytes between the spans are copied as
// they are. The edits must fit the bytes. Linear in the size of both.
std::string applyEdits(const std::string& bytes, const tEditSet& edits);

// One set on the original bytes that gives what `first` and then `second`
// give: `middle` is the original with `first` applied, and `second` edits
// it. Where an edit of `second` meets (or touches) one of `first`, the two
// become one edit. Linear in the size of `middle` and the edits.
tEditSet composeEdits(const tEditSet& first, const std::string& middle, const tEditSet& second);

}  // namespace nFix
}  // namespace nQVIni
