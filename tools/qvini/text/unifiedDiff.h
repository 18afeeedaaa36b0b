// The unified diff of a file's fixes, as git writes it (`a/` and `b/`
// before the name, three lines of context), for `git apply` and `patch -p1`.
// Those programs split lines at LF alone, so here a CR is a byte of its
// line like any other, and a NUL too; a last line without LF is marked as
// they expect.
#pragma once
#include <ostream>
#include <string>

#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

// Lines of context around each change.
constexpr size_t kDiffContext = 3;

// Writes the diff of `bytes` against `bytes` with `edits` applied, under
// `name` (a relative path with `/` between its parts), to `out`; nothing
// when the edits change no line. The edits must fit the bytes. Linear in
// the size of the bytes and the edits.
void writeUnifiedDiff(std::ostream& out, const std::string& name, const std::string& bytes,
                      const tEditSet& edits);

// A header's name (`a/` or `b/` and the path) as git writes it: as it is,
// or quoted in C's way when it holds a quote, a backslash, a control byte
// or a byte above ASCII.
std::string diffName(const std::string& name);

}  // namespace nFix
}  // namespace nQVIni
