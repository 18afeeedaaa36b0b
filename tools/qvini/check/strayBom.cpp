// qvini check's stray byte-order marks: the loader skips a UTF-8 mark only
// as the file's first bytes, so one further on (a file saved twice by a tool
// that adds one, two files joined) is part of its line. Before a header it
// hides the header: the line is bad, and the items after it stand in the
// section before or in none; those findings are told with the mark's. A
// mark that a tool read as Latin-1 and wrote back as UTF-8 ("\xC3\xAF\xC2\xBB
// \xC2\xBF", shown as three letters) does the same at a line's start, the
// file's first included, where the loader skips no such text.
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "systemFile/chassisSectionName.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

constexpr const char kMark[] = "\xEF\xBB\xBF";
constexpr size_t kMarkLength = sizeof kMark - 1;
constexpr const char kMarkAsText[] = "\xC3\xAF\xC2\xBB\xC2\xBF";
constexpr size_t kMarkAsTextLength = sizeof kMarkAsText - 1;

// The length of the mark, or of the mark as text, that begins `text`, or 0.
size_t markAt(const char* text) {
  if (std::strncmp(text, kMark, kMarkLength) == 0) return kMarkLength;
  if (std::strncmp(text, kMarkAsText, kMarkAsTextLength) == 0) return kMarkAsTextLength;
  return 0;
}

}  // namespace

void tCheckAccount::noteStrayBom(int32_t line, const char* text) {
  const char* mark = std::strstr(text, kMark);
  // The mark as text only where it begins the line: elsewhere it may be
  // the letters they are.
  const char* start = iniSkipSpace(text);
  const bool asText =
      std::strncmp(start, kMarkAsText, kMarkAsTextLength) == 0 && (!mark || start < mark);
  if (asText) mark = start;
  if (!mark) return;
  // What the line would be from the mark on without it (and the marks and
  // white space right after it), as the loader's own classing reads it.
  const char* rest = mark;
  while (markAt(rest) > 0 || iniIsSpace(static_cast<unsigned char>(*rest)))
    rest += markAt(rest) > 0 ? markAt(rest) : 1;
  const size_t length = std::strlen(rest);
  std::string name(length + 1, '\0');
  std::string tag(length + 1, '\0');
  std::string value(length + 1, '\0');
  const int32_t lineClass = iniParseLine((_shared.flags & iniFlagExtendedSyntax) != 0, rest,
                                         &name[0], &tag[0], &value[0]);
  uint32_t kept = kNoDetail;
  if (lineClass == iniLineSection) kept = keep(name.c_str());
  if (lineClass == iniLineItem || lineClass == iniLineEmptyValue) kept = keep(tag.c_str());
  const bool atStart = start == mark;
  _strayBoms.push_back({static_cast<size_t>(mark - text), _shared.currentSection, kept, kNoDetail,
                        iniNoLine, iniNoLine, 0, lineClass, atStart, asText});
  const uint32_t index = static_cast<uint32_t>(_strayBoms.size() - 1);
  // A line that the mark alone makes bad: a header, a comment or nothing after it.
  if (atStart && lineClass != iniLineItem && lineClass != iniLineEmptyValue) _bomLine = line;
  if (atStart && lineClass == iniLineSection && !_shared.currentSection) _bomFolding = index;
  add({line, asText ? tId::kBomAsText : tId::kStrayBom, index, kNoDetail, _shared.currentSection});
}

void tCheckAccount::reportStrayBoms(
    const tChassisLookup& lookup, const std::unordered_map<const tIniSection*, tReader>& readers) {
  for (tStrayBom& bom : _strayBoms) {
    if (bom.name == kNoDetail ||
        _shared.excerpts[bom.name].head.size() != _shared.excerpts[bom.name].length)
      continue;
    const char* name = _shared.excerpts[bom.name].head.c_str();
    if (bom.lineClass == iniLineSection) {
      // The chassis whose section the mark hides.
      const tChassisSectionName hidden = chassisSectionOf(name, _shared.caseSensitive);
      if (hidden.isSlot1() && !lookup.sectionOf(hidden.chassis)) bom.chassis = hidden.chassis;
    } else if (bom.atStart && bom.section &&
               iniCompareNames(_shared.caseSensitive, name, kAddressKey) == 0) {
      // The address whose tag the mark spoils.
      const auto reader = readers.find(bom.section);
      if (reader != readers.end() && reader->second.sent == kNoDetail)
        bom.chassis = reader->second.chassis;
    }
  }
}

std::string tCheckAccount::strayBomMessage(const tFinding& finding,
                                           const nFix::tLineTable& lines) const {
  const tStrayBom& bom = _strayBoms[finding.detail];
  std::string message = bom.asText
                            ? "the text \"\xC3\xAF\xC2\xBB\xC2\xBF\" (bytes C3 AF C2 BB C2 BF), a "
                              "UTF-8 byte-order mark that a tool read as Latin-1 and "
                              "wrote back as UTF-8, "
                            : "a UTF-8 byte-order mark ";
  // Its byte of the line an editor shows, where the loader's line begins
  // after a NUL byte.
  const size_t lineColumn = editorPosition(*this, lines, finding.line).column;
  message += bom.atStart && lineColumn == 1
                 ? "begins the line"
                 : "stands at byte " + std::to_string(lineColumn + bom.offset) + " of the line";
  message += bom.asText
                 ? ": the loader skips only the mark's own three bytes, so it reads this text as "
                   "part of the line"
                 : ", where the loader does not skip it as it skips one that begins the file (a "
                   "file saved twice by a tool that adds one, or two files joined): it reads the "
                   "mark as part of the line";
  const char* const remedy = bom.asText ? "; delete the text" : "; delete the mark";
  const std::string name = bom.name != kNoDetail ? shownText(_shared.excerpts[bom.name].head) : "";
  const std::string records = bom.chassis != kNoDetail
                                  ? "; initializing chassis " + std::to_string(bom.chassis) +
                                        " records " + std::to_string(kErrAddressMissing)
                                  : "";
  switch (bom.lineClass) {
    case iniLineSection: {
      const std::string header = shownText("[" + _shared.excerpts[bom.name].head + "]");
      message += bom.atStart ? ", does not see the header " + header + " and skips the line"
                             : ", and with it the header " + header + " that follows it";
      if (bom.section)
        message +=
            ", so that the items after it go on in the section " + shownText(bom.section->name);
      else if (bom.folded > 0)
        message += ", so that it ignores the " + std::to_string(bom.folded) + " item" +
                   (bom.folded == 1 ? "" : "s") + " after it (" +
                   lineSpanText(lines, bom.foldedFirst, bom.foldedLast) + "), which then stand" +
                   (bom.folded == 1 ? "s" : "") + " before any header";
      return message + records + remedy;
    }
    case iniLineItem:
    case iniLineEmptyValue:
      if (bom.atStart) message += ", so that the tag begins with the mark and is not " + name;
      if (bom.chassis != kNoDetail)
        message += "; initializing chassis " + std::to_string(bom.chassis) + " finds no " +
                   kAddressKey + " and records " + std::to_string(kErrAddressMissing);
      return message + remedy;
    default:
      return message + (bom.atStart ? " and skips the line as a bad one" : "") + remedy;
  }
}

}  // namespace nQVIni
