// A chassis's header made a comment (";", "#" or "//" before it, with or
// without a space): the items under it fall into the section above, and a
// tag set there again is the other chassis's (unseenHeader.cpp tells what
// it costs). A replaced-item finding between such a header and the value it
// replaces names both chassis. Its repair deletes the mark, where that
// brings the chassis up with the address under it.
#include <algorithm>
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

void tCheckAccount::noteCommentedHeader(int32_t line, const char* text) {
  const char* start = iniSkipSpace(text);
  const char* p = start;
  const char* mark = nullptr;
  if (*p == ';' || *p == '#') {
    mark = *p == ';' ? ";" : "#";
    ++p;
  } else if (p[0] == '/' && p[1] == '/') {
    mark = "//";
    p += 2;
  } else {
    return;
  }
  p = iniSkipSpace(p);
  if (*p != '[') return;
  const char* bracket = p;
  ++p;
  // No section name of a chassis is longer: a long comment costs nothing.
  const size_t room = nQVSystemFile::kLongestSectionName + kNearMissEdits;
  const char* close = static_cast<const char*>(std::memchr(p, ']', strnlen(p, room + 1)));
  if (!close) return;
  const std::string name(p, iniTrimEnd(iniSkipSpace(p), close) - p);
  uint32_t chassis = 0;
  if (!slotOneName(iniSkipSpace(name.c_str()), chassis)) return;
  noteUnseenHeader({line, chassis, tUnseenCause::kCommented, _shared.currentSection,
                    static_cast<size_t>(start - text), static_cast<size_t>(bracket - text),
                    keep(iniSkipSpace(name.c_str())), mark});
}

std::string tCheckAccount::commentedHeaderText(const tFinding& replaced, int32_t earlierLine,
                                               const nFix::tLineTable& lines) const {
  uint32_t chassis = 0;
  if (!replaced.section || !slotOneName(replaced.section->name, chassis)) return "";
  // The last such header before the finding's line, when it follows the
  // earlier value.
  const auto after = std::upper_bound(
      _unseenHeaders.begin(), _unseenHeaders.end(), replaced.line,
      [](int32_t line, const tUnseenHeader& header) { return line < header.line; });
  if (after == _unseenHeaders.begin()) return "";
  const tUnseenHeader& header = *std::prev(after);
  if (header.line <= earlierLine || header.chassis == chassis) return "";
  return "; the header of chassis " + std::to_string(header.chassis) + " at line " +
         lineText(lines, header.line) +
         (header.cause == tUnseenCause::kCommented ? " is a comment"
                                                   : " stands at the end of another line") +
         ", so the items after it fall into the section of chassis " + std::to_string(chassis) +
         ", which reads the value meant for chassis " + std::to_string(header.chassis);
}

bool tCheckAccount::commentedHeaderRepair(const tFinding& finding, const nFix::tLineTable& lines,
                                          tHeaderRepair& repair) const {
  if (finding.kind != tFindingId::kCommentedHeader) return false;
  const tUnseenHeader& header = _unseenHeaders[finding.more];
  // Only a chassis without a section of its own, and with an address under
  // the header, plainly comes up with it.
  const int64_t lineStart = offsetOfLine(header.line);
  if (header.hasSection || header.addressLine == iniNoLine || lineStart < 0) return false;
  repair.start = static_cast<size_t>(lineStart) + header.mark;
  repair.length = header.bracket - header.mark;
  repair.chassis = header.chassis;
  repair.moreChassis.clear();
  std::string title = "deleted the '" + std::string(header.markText) + "' before the header " +
                      shownText("[" + _shared.excerpts[header.name].head + "]") + " of line " +
                      lineText(lines, header.line) + ": chassis " + std::to_string(header.chassis) +
                      " comes up with the address under it";
  // The chassis of the section before, which sends an address from below
  // the header, reads another once its items are the header's again: it
  // must still come up.
  if (header.sent != kNoDetail && _shared.outcomes[header.sent].item->line > header.line) {
    repair.moreChassis.push_back(header.reader);
    title += ", and chassis " + std::to_string(header.reader) + ", which sent it, no longer does";
  }
  repair.title = std::move(title);
  return true;
}

}  // namespace nQVIni
