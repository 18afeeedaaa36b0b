// Where the bytes of a fixed file stood in the file as it is on disk, for
// what is said of the fixed bytes while the disk keeps the old ones (fix
// --diff and --check): a finding left is told at the line an editor shows
// it at in the file that was not written.
#pragma once
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

class tDiskOffsets {
 public:
  // `edits` turn `disk` into the fixed bytes; both must outlive this.
  tDiskOffsets(std::string_view disk, const tEditSet& edits);

  // The byte of the file on disk that the fixed bytes' `offset` comes
  // from: the same byte outside the edits. Of the bytes an edit writes,
  // lines that a fix moved come from where they stood; any other line from
  // the line of the replaced bytes with its number within the edit (a run
  // written as one line: its first line), at its column where that line
  // has it. Each edit's lines are found once, when first asked for, in
  // time linear in the edit's size.
  size_t diskOffset(size_t offset) const;

 private:
  // Bytes that an edit writes as they stood elsewhere on disk.
  struct tMoved {
    size_t within;  // in the edit's bytes
    size_t length;
    size_t disk;
  };
  struct tWritten {
    bool made = false;
    std::vector<size_t> lines;          // where each line of its bytes begins
    std::vector<size_t> replacedLines;  // where each line it replaces begins on disk
    std::vector<tMoved> moved;          // in the order of its bytes
  };

  size_t writtenOffset(size_t index, size_t within) const;
  const tWritten& written(size_t index) const;
  // A line of the disk that an edit replaces whole, by its text.
  size_t replacedLine(std::string_view text) const;

  std::string_view _disk;
  const tEditSet& _edits;
  std::vector<size_t> _fixedStarts;  // where each edit's bytes begin in the fixed bytes
  // Made when first asked for, as most edits never are.
  mutable std::vector<tWritten> _written;
  mutable bool _replacedLinesMade = false;
  mutable std::unordered_map<std::string_view, size_t> _replacedLines;
};

}  // namespace nFix
}  // namespace nQVIni
