// The suppression comments of a file, each on a comment line of its own
// (the loader reads a ';' after a value as part of the value):
//   ; qvini: ignore[KIND,...]       the findings of the line after it
//   ; qvini: ignore-file[KIND,...]  the findings of the whole file
// where a KIND may be a family too. Comments of the first form stacked on
// the lines above a finding's line all apply to it. A comment that
// silences nothing is told as an unused-ignore note.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/selection/kindSet.h"

namespace nQVIni {
namespace nSelection {

// A comment that silences nothing, or names what is no kind, at its line.
struct tUnusedIgnore {
  int32_t line;
  std::string message;
};

class tSuppressions {
 public:
  // The comments of `bytes`, whose lines `lines` counts.
  tSuppressions(std::string_view bytes, const nFix::tLineTable& lines);

  // Whether a finding of `kind` at `line` (as an editor counts, 0 for the
  // file as a whole) is silenced; `silence` also marks the comments used.
  bool silences(tFindingId kind, int32_t line) const;
  bool silence(tFindingId kind, int32_t line);

  // The comments that silenced nothing of the kinds in `judged` (the kinds
  // the run reports: a comment for a kind left out is not judged), in
  // line order.
  std::vector<tUnusedIgnore> unused(const tKindSet& judged) const;

 private:
  struct tComment {
    int32_t line;
    bool fileWide;
    bool wellFormed;
    tKindSet kinds;
    std::vector<std::string> words;  // as written, each with its kinds
    std::vector<tKindSet> wordKinds;
    tKindSet used;
    int32_t covers;  // the line it silences (the first after the stack)
  };
  // The comments that apply to a finding at `line`, by index into
  // _comments.
  std::vector<size_t> applying(int32_t line) const;

  std::vector<tComment> _comments;  // in line order
  std::vector<size_t> _fileWide;
  std::multimap<int32_t, size_t> _byCoveredLine;
};

}  // namespace nSelection
}  // namespace nQVIni
