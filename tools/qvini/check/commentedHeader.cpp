// A chassis's header made a comment (";", "#" or "//" before it): the items
// under it fall into the section above, and a tag set there again is the
// other chassis's. A replaced-item finding between such a header and the
// value it replaces names both chassis.
#include <algorithm>
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

// The slot-1 chassis that a section name is read by; false for another name.
bool slotOneChassis(const char* name, int32_t caseSensitive, uint32_t& chassis) {
  return chassisNumberOf(name, chassis) &&
         iniCompareNames(caseSensitive, name, sectionNameOf(chassis).c_str()) == 0;
}

}  // namespace

void tCheckAccount::noteCommentedHeader(int32_t line, const char* text) {
  const char* p = iniSkipSpace(text);
  if (*p == ';' || *p == '#')
    ++p;
  else if (p[0] == '/' && p[1] == '/')
    p += 2;
  else
    return;
  p = iniSkipSpace(p);
  if (*p != '[') return;
  ++p;
  // No section name of a chassis is longer: a long comment costs nothing.
  const size_t room = nQVSystemFile::kLongestSectionName + kNearMissEdits;
  const char* close = static_cast<const char*>(std::memchr(p, ']', strnlen(p, room + 1)));
  if (!close) return;
  const std::string name(p, iniTrimEnd(iniSkipSpace(p), close) - p);
  uint32_t chassis = 0;
  if (!slotOneChassis(iniSkipSpace(name.c_str()), _caseSensitive, chassis)) return;
  _commentedHeaders.push_back({line, chassis});
}

std::string tCheckAccount::commentedHeaderText(const tFinding& replaced, int32_t earlierLine,
                                               const nFix::tLineTable& lines) const {
  uint32_t chassis = 0;
  if (!replaced.section || !slotOneChassis(replaced.section->name, _caseSensitive, chassis))
    return "";
  // The last such header before the finding's line, when it follows the
  // earlier value.
  const auto after = std::upper_bound(
      _commentedHeaders.begin(), _commentedHeaders.end(), replaced.line,
      [](int32_t line, const tCommentedHeader& header) { return line < header.line; });
  if (after == _commentedHeaders.begin()) return "";
  const tCommentedHeader& header = *std::prev(after);
  if (header.line <= earlierLine || header.chassis == chassis) return "";
  return "; the header of chassis " + std::to_string(header.chassis) + " at line " +
         lineText(lines, header.line) + " is a comment, so the items after it fall into " +
         "the section of chassis " + std::to_string(chassis) +
         ", which reads the value meant for "
         "chassis " +
         std::to_string(header.chassis);
}

}  // namespace nQVIni
