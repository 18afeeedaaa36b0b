// qvini check's runs of NUL bytes: a file zero-filled past its last write
// (a power loss, a disk that lost its tail), or a block of zeros pasted in.
// The loader ends a line at each NUL, so a run is that many line ends; told
// once, as one finding, and kept out of the count of lines that look like
// UTF-16 (there a NUL follows each character, never another NUL).
#include <algorithm>
#include <cstring>
#include <string>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

}  // namespace

void tCheckAccount::noteNul(int32_t line, const char* text, int32_t lineEnd, int64_t offset,
                            uint32_t kept) {
  const int64_t length = static_cast<int64_t>(std::strlen(text));
  tNulRun& open = _openNulRun;
  // The line right after a run: whether the run ends the file or cuts a line.
  if (open.to == offset && open.lastLine + 1 == line && !_nulRuns.empty() &&
      _nulRuns.back().from == open.from) {
    _nulRuns.back().textAfter = length > 0;
    _nulRuns.back().atEnd = length == 0 && lineEnd == iniLineEndOfInput;
  }
  if (lineEnd != '\0') return;
  const int64_t at = offset + length;
  if (open.to == at && open.lastLine + 1 == line) {
    open.to = at + 1;
    open.lastLine = line;
    if (!_nulRuns.empty() && _nulRuns.back().from == open.from)
      _nulRuns.back() = open;
    else
      _nulRuns.push_back(open);
    return;
  }
  open = {line, line, at, at + 1, kept};
}

void tCheckAccount::foldNulRuns() {
  if (_nulRuns.empty()) return;
  // The run whose lines hold `line`, or null.
  const auto runOf = [this](int32_t line) -> const tNulRun* {
    const auto after =
        std::upper_bound(_nulRuns.begin(), _nulRuns.end(), line,
                         [](int32_t value, const tNulRun& run) { return value < run.firstLine; });
    if (after == _nulRuns.begin() || std::prev(after)->lastLine < line) return nullptr;
    return &*std::prev(after);
  };
  const auto inRun = [&](const tFinding& finding) {
    if (finding.kind != tId::kNulByte || !runOf(finding.line)) return false;
    // Its NUL no longer counts as one after a character.
    if (_shared.excerpts[finding.detail].length <= 1 && _utf16Lines > 0 && _utf16Lines < INT32_MAX)
      --_utf16Lines;
    return true;
  };
  _shared.findings.erase(std::remove_if(_shared.findings.begin(), _shared.findings.end(), inRun),
                         _shared.findings.end());
  // The loader reports no empty line after a last NUL.
  if (_shared.lineCount < INT32_MAX && _nulRuns.back().lastLine == _shared.lineCount)
    _nulRuns.back().atEnd = true;
  for (size_t index = 0; index < _nulRuns.size(); ++index)
    add({_nulRuns[index].firstLine, tId::kNulRun, static_cast<uint32_t>(index)});
}

tNulRunBytes tCheckAccount::nulRunBytes(const tFinding& finding) const {
  const tNulRun& run = _nulRuns[finding.detail];
  return {static_cast<size_t>(run.from), static_cast<size_t>(run.to)};
}

std::string tCheckAccount::nulRunMessage(const tFinding& finding) const {
  const tNulRun& run = _nulRuns[finding.detail];
  const int64_t count = run.to - run.from;
  std::string said = std::to_string(count) + " NUL bytes in a row (bytes " +
                     std::to_string(run.from) + " to " + std::to_string(run.to - 1) + ")";
  if (run.atEnd)
    return said +
           " end the file, as a file zero-filled past its last write does: the loader ends a "
           "line at each, which costs no chassis anything; what stands before them is read as "
           "written, and the file is no UTF-16";
  said += ": the loader ends a line at each";
  const tExcerpt& before = _shared.excerpts[run.before];
  const auto shown = [](const tExcerpt& excerpt) {
    const tTextField field = fieldOf(excerpt);
    return shownText(field.text, field.shown, field.length);
  };
  if (run.textAfter)
    return said + ", so it keeps " + shown(before) +
           " of the line and reads what follows them as a line of its own";
  return said + (before.length > 0 ? ", after " + shown(before) : std::string()) +
         "; the empty lines cost no chassis anything";
}

}  // namespace nQVIni
