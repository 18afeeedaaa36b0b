#include "tools/qvini/text/applyEdits.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace nQVIni {
namespace nFix {

bool editsFit(const tEditSet& edits, size_t size) {
  // In span order, with none overlapping, the last edit ends last; its
  // start and length are checked apart so that no sum wraps.
  if (edits.empty()) return true;
  const tEdit& last = edits.edits().back();
  return last.start <= size && last.length <= size - last.start;
}

std::string applyEdits(const std::string& bytes, const tEditSet& edits) {
  assert(editsFit(edits, bytes.size()));
  size_t size = bytes.size();
  for (const tEdit& edit : edits.edits()) size = size - edit.length + edit.bytes.size();
  std::string result;
  result.reserve(size);
  size_t copied = 0;
  for (const tEdit& edit : edits.edits()) {
    result.append(bytes, copied, edit.start - copied);
    result.append(edit.bytes);
    copied = edit.end();
  }
  result.append(bytes, copied, std::string::npos);
  return result;
}

namespace {

// An edit's span in the bytes after it was applied.
struct tSpan {
  size_t start;
  size_t end;
};

}  // namespace

tEditSet composeEdits(const tEditSet& first, const std::string& middle, const tEditSet& second) {
  assert(editsFit(second, middle.size()));
  const std::vector<tEdit>& earlier = first.edits();
  const std::vector<tEdit>& later = second.edits();
  // A position in `middle` less `shift` is the same position in the
  // original, outside the spans of `first`; `shift` counts the edits of
  // `first` up to `nextEarlier`.
  std::ptrdiff_t shift = 0;
  size_t nextEarlier = 0;
  size_t nextLater = 0;
  const auto earlierSpan = [&]() {
    const tEdit& edit = earlier[nextEarlier];
    const size_t start = static_cast<size_t>(static_cast<std::ptrdiff_t>(edit.start) + shift);
    return tSpan{start, start + edit.bytes.size()};
  };
  const auto takeEarlier = [&]() {
    const tEdit& edit = earlier[nextEarlier++];
    shift +=
        static_cast<std::ptrdiff_t>(edit.bytes.size()) - static_cast<std::ptrdiff_t>(edit.length);
  };
  tEditSet composed;
  while (nextEarlier < earlier.size() || nextLater < later.size()) {
    // A run of spans in `middle`, each touching the one before: one edit.
    const bool startsEarlier =
        nextLater == later.size() ||
        (nextEarlier < earlier.size() && earlierSpan().start <= later[nextLater].start);
    const size_t runStart = startsEarlier ? earlierSpan().start : later[nextLater].start;
    const std::ptrdiff_t shiftBefore = shift;
    size_t runEnd = runStart;
    std::string bytes;
    size_t copied = runStart;  // `middle` is copied into `bytes` up to here
    for (;;) {
      if (nextEarlier < earlier.size() && earlierSpan().start <= runEnd) {
        runEnd = std::max(runEnd, earlierSpan().end);
        takeEarlier();
      } else if (nextLater < later.size() && later[nextLater].start <= runEnd) {
        const tEdit& edit = later[nextLater++];
        bytes.append(middle, copied, edit.start - copied);
        bytes.append(edit.bytes);
        copied = edit.end();
        runEnd = std::max(runEnd, edit.end());
      } else {
        break;
      }
    }
    bytes.append(middle, copied, runEnd - copied);
    const size_t start = static_cast<size_t>(static_cast<std::ptrdiff_t>(runStart) - shiftBefore);
    const size_t end = static_cast<size_t>(static_cast<std::ptrdiff_t>(runEnd) - shift);
    [[maybe_unused]] const bool added = composed.add(tEdit{start, end - start, std::move(bytes)});
    assert(added);
  }
  return composed;
}

}  // namespace nFix
}  // namespace nQVIni
