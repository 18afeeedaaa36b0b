// Where the bytes of a fixed file stood in the file as it is on disk, for
// what is said of the fixed bytes while the disk keeps the old ones (fix
// --diff and --check): a finding left is told at the line an editor shows
// it at in the file that was not written.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/qvini/fix/tEditSet.h"

namespace nQVIni {
namespace nFix {

class tDiskOffsets {
 public:
  // `edits` turn `disk` into the fixed bytes; both must outlive this.
  tDiskOffsets(std::string_view disk, const tEditSet& edits);

  // The byte of the file on disk that the fixed bytes' `offset` comes
  // from: the same byte outside the edits. A byte that an edit wrote comes
  // from the line of the disk that holds its line's text where a fix moved
  // the line, else from the line of the replaced bytes that has its line's
  // number within the edit (a run written as one line: its first line), at
  // its column where that line has it.
  size_t diskOffset(size_t offset) const;

 private:
  size_t writtenOffset(const tEdit& edit, size_t within) const;

  std::string_view _disk;
  const tEditSet& _edits;
  std::vector<size_t> _fixedStarts;  // where each edit's bytes begin in the fixed bytes
};

}  // namespace nFix
}  // namespace nQVIni
