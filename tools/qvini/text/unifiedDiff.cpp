#include "tools/qvini/text/unifiedDiff.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/qvini/text/applyEdits.h"

namespace nQVIni {
namespace nFix {

namespace {

// Bytes that git writes as escapes in a quoted name: control bytes, DEL
// and every byte above ASCII.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// A backslash, three octal digits and the NUL.
constexpr size_t kOctalEscapeSize = 5;

bool escaped(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < kFirstPrintable || value >= kDelete;
}

}  // namespace

std::string diffName(const std::string& name) {
  const bool plain = std::none_of(name.begin(), name.end(), [](char byte) {
    return escaped(byte) || byte == '"' || byte == '\\';
  });
  if (plain) return name;
  std::string quoted = "\"";
  for (const char byte : name) {
    if (byte == '"' || byte == '\\') {
      quoted += '\\';
      quoted += byte;
    } else if (byte == '\t') {
      quoted += "\\t";
    } else if (byte == '\n') {
      quoted += "\\n";
    } else if (escaped(byte)) {
      char octal[kOctalEscapeSize];
      std::snprintf(octal, sizeof octal, "\\%03o",
                    static_cast<unsigned>(static_cast<unsigned char>(byte)));
      quoted += octal;
    } else {
      quoted += byte;
    }
  }
  quoted += '"';
  return quoted;
}

namespace {

// The file's lines as the patch programs see them: each ends after an LF,
// the last perhaps without one.
class tLfLines {
 public:
  explicit tLfLines(std::string_view bytes) : _size(bytes.size()) {
    if (!bytes.empty()) _starts.push_back(0);
    for (size_t index = 0; index + 1 < bytes.size(); ++index)
      if (bytes[index] == '\n') _starts.push_back(index + 1);
  }
  size_t count() const { return _starts.size(); }
  size_t start(size_t line) const { return line < count() ? _starts[line] : _size; }
  size_t end(size_t line) const { return line + 1 < count() ? _starts[line + 1] : _size; }
  // The line that holds `offset`; for the end of the file, the last line
  // when it has no LF (an insertion there extends it), else count().
  size_t lineOf(size_t offset, std::string_view bytes) const {
    if (offset == _size && (bytes.empty() || bytes.back() == '\n')) return count();
    const auto next = std::upper_bound(_starts.begin(), _starts.end(), offset);
    return static_cast<size_t>(next - _starts.begin()) - 1;
  }

 private:
  size_t _size;
  std::vector<size_t> _starts;
};

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Old lines [oldFirst, oldFirst + oldCount) become the new bytes from
// `addedStart` to `addedEnd`, whole lines.
struct tChange {
  size_t oldFirst;
  size_t oldCount;
  std::string newBytes;
  size_t addedStart;
  size_t addedEnd;
};

// Whether the bytes from `from` to `to` end in LF once `edits` (all within
// them) are applied; true when nothing is left of them.
bool endsInLf(std::string_view bytes, size_t from, size_t to, const tEditSet& edits) {
  size_t end = to;
  const std::vector<tEdit>& all = edits.edits();
  for (auto edit = all.rbegin(); edit != all.rend() && edit->end() == end; ++edit) {
    if (!edit->bytes.empty()) return edit->bytes.back() == '\n';
    end = edit->start;
  }
  return end == from || bytes[end - 1] == '\n';
}

// The changes of `edits`: edits that share a line make one change, and
// lines that a change leaves as they were are context, not change.
std::vector<tChange> changesOf(std::string_view bytes, const tLfLines& lines,
                               const tEditSet& edits) {
  std::vector<tChange> changes;
  const std::vector<tEdit>& all = edits.edits();
  size_t next = 0;
  while (next < all.size()) {
    const size_t first = lines.lineOf(all[next].start, bytes);
    size_t last = first;
    tEditSet shared;
    for (;;) {
      while (next < all.size() && lines.lineOf(all[next].start, bytes) <= last) {
        const tEdit& edit = all[next];
        const size_t end = edit.length == 0 ? edit.start : edit.end() - 1;
        last = std::max(last, lines.lineOf(end, bytes));
        shared.add(edit);
        ++next;
      }
      // An edit that takes a line's LF joins the next line to the change.
      if (lines.end(last) == bytes.size() ||
          endsInLf(bytes, lines.start(first), lines.end(last), shared))
        break;
      ++last;
    }
    const size_t from = lines.start(first);
    const size_t to = lines.end(last);
    const std::string region(bytes.substr(from, to - from));
    tEditSet local;
    for (const tEdit& edit : shared.edits())
      local.add(tEdit{edit.start - from, edit.length, edit.bytes});
    tChange change{first, 0, applyEdits(region, local), 0, 0};
    const std::vector<std::string_view> removed = splitLines(region);
    const std::vector<std::string_view> added = splitLines(change.newBytes);
    // Lines that are the same at either end are context.
    size_t head = 0;
    while (head < removed.size() && head < added.size() && removed[head] == added[head]) ++head;
    size_t tail = 0;
    while (tail < removed.size() - head && tail < added.size() - head &&
           removed[removed.size() - 1 - tail] == added[added.size() - 1 - tail])
      ++tail;
    change.oldFirst = first + head;
    change.oldCount = removed.size() - head - tail;
    const size_t addedCount = added.size() - head - tail;
    if (change.oldCount == 0 && addedCount == 0) continue;
    change.addedStart =
        addedCount == 0 ? 0 : static_cast<size_t>(added[head].data() - change.newBytes.data());
    change.addedEnd =
        addedCount == 0
            ? 0
            : static_cast<size_t>(added[head + addedCount - 1].data() - change.newBytes.data()) +
                  added[head + addedCount - 1].size();
    changes.push_back(std::move(change));
  }
  return changes;
}

std::vector<std::string_view> addedLines(const tChange& change) {
  return splitLines(std::string_view(change.newBytes)
                        .substr(change.addedStart, change.addedEnd - change.addedStart));
}

void writeLine(std::ostream& out, char mark, std::string_view line) {
  out << mark << line;
  if (line.empty() || line.back() != '\n') out << "\n\\ No newline at end of file\n";
}

// A hunk's range as the header gives it: the first line and the count, the
// count left out when it is 1, and an empty range named by the line before.
void writeRange(std::ostream& out, size_t first, size_t count) {
  out << (count == 0 ? first : first + 1);
  if (count != 1) out << ',' << count;
}

}  // namespace

void writeUnifiedDiff(std::ostream& out, const std::string& name, const std::string& bytes,
                      const tEditSet& edits) {
  assert(editsFit(edits, bytes.size()));
  const tLfLines lines(bytes);
  const std::vector<tChange> changes = changesOf(bytes, lines, edits);
  if (changes.empty()) return;
  const std::string oldName = diffName("a/" + name);
  const std::string newName = diffName("b/" + name);
  // git ends a name that holds a space with a tab, where patch stops reading it.
  const char* tab = name.find(' ') == std::string::npos ? "" : "\t";
  out << "diff --git " << oldName << ' ' << newName << '\n';
  out << "--- " << oldName << tab << '\n' << "+++ " << newName << tab << '\n';
  const auto line = [&](size_t index) {
    return std::string_view(bytes).substr(lines.start(index),
                                          lines.end(index) - lines.start(index));
  };
  std::ptrdiff_t shift = 0;  // lines the changes before this hunk added, less those they removed
  size_t next = 0;
  while (next < changes.size()) {
    size_t last = next;
    while (last + 1 < changes.size() &&
           changes[last + 1].oldFirst - (changes[last].oldFirst + changes[last].oldCount) <=
               2 * kDiffContext)
      ++last;
    const size_t oldStart = changes[next].oldFirst - std::min(changes[next].oldFirst, kDiffContext);
    const size_t oldEnd =
        std::min(lines.count(), changes[last].oldFirst + changes[last].oldCount + kDiffContext);
    std::ptrdiff_t grown = 0;
    for (size_t index = next; index <= last; ++index)
      grown += static_cast<std::ptrdiff_t>(addedLines(changes[index]).size()) -
               static_cast<std::ptrdiff_t>(changes[index].oldCount);
    out << "@@ -";
    writeRange(out, oldStart, oldEnd - oldStart);
    out << " +";
    writeRange(out, static_cast<size_t>(static_cast<std::ptrdiff_t>(oldStart) + shift),
               static_cast<size_t>(static_cast<std::ptrdiff_t>(oldEnd - oldStart) + grown));
    out << " @@\n";
    size_t at = oldStart;
    for (size_t index = next; index <= last; ++index) {
      const tChange& change = changes[index];
      for (; at < change.oldFirst; ++at) writeLine(out, ' ', line(at));
      for (; at < change.oldFirst + change.oldCount; ++at) writeLine(out, '-', line(at));
      for (const std::string_view added : addedLines(change)) writeLine(out, '+', added);
    }
    for (; at < oldEnd; ++at) writeLine(out, ' ', line(at));
    shift += grown;
    next = last + 1;
  }
}

}  // namespace nFix
}  // namespace nQVIni
