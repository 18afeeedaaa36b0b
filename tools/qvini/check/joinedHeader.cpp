// A chassis's header at the end of another line's text, where a file was
// joined to one that lacks its final line end ("Name = rack[Chassis2Slot1]"):
// the loader reads it as part of that line, and the items after it fall
// into the section before (unseenHeader.cpp tells what that costs). A
// header after white space is a person's text that names one, and one
// after a stray byte-order mark is told with the mark.
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/nearMiss.h"

namespace nQVIni {

namespace {

constexpr const char kMark[] = "\xEF\xBB\xBF";
constexpr size_t kMarkLength = sizeof kMark - 1;

}  // namespace

void tCheckAccount::noteJoinedHeader(int32_t line, const char* text) {
  const char* start = iniSkipSpace(text);
  // A header the loader reads, or one made a comment.
  if (*start == '\0' || *start == '[' ||
      (_openUnseen != kNoDetail && _unseenHeaders[_openUnseen].line == line))
    return;
  const size_t room = nQVSystemFile::kLongestSectionName + kNearMissEdits;
  for (const char* open = std::strchr(start + 1, '['); open; open = std::strchr(open + 1, '[')) {
    if (iniIsSpace(static_cast<unsigned char>(open[-1]))) continue;
    if (open - text >= static_cast<ptrdiff_t>(kMarkLength) &&
        std::memcmp(open - kMarkLength, kMark, kMarkLength) == 0)
      continue;
    const char* name = open + 1;
    const char* close = static_cast<const char*>(std::memchr(name, ']', strnlen(name, room + 1)));
    if (!close) continue;
    // Nothing after it but a comment, as after a header of its own.
    const char* after = iniSkipSpace(close + 1);
    if (*after != '\0' && *after != ';') continue;
    const std::string written(name, static_cast<size_t>(close - name));
    uint32_t chassis = 0;
    if (!slotOneName(written.c_str(), chassis)) continue;
    noteUnseenHeader({line, chassis, tUnseenCause::kJoined, _shared.currentSection,
                      static_cast<size_t>(open - text), static_cast<size_t>(open - text),
                      keep(written.c_str()), nullptr});
    return;
  }
}

}  // namespace nQVIni
