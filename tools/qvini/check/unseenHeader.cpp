// A chassis's slot-1 header that the loader does not see, made a comment
// (commentedHeader.cpp) or joined to the end of another line
// (joinedHeader.cpp): the items after it, up to the next header it sees,
// fall into the section before it, or into none before the first header.
// What that costs: the chassis of the header finds no section, and the
// chassis of the section before may send the address meant for it.
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

}  // namespace

bool tCheckAccount::slotOneName(const char* name, uint32_t& chassis) const {
  return chassisNumberOf(name, chassis) &&
         iniCompareNames(_shared.caseSensitive, name, sectionNameOf(chassis).c_str()) == 0;
}

void tCheckAccount::noteUnseenHeader(const tUnseenHeader& header) {
  _unseenHeaders.push_back(header);
  _openUnseen = static_cast<uint32_t>(_unseenHeaders.size() - 1);
}

void tCheckAccount::noteUnseenSection() { _openUnseen = kNoDetail; }

bool tCheckAccount::noteUnseenItem(int32_t line, const char* tag, bool outside) {
  if (_openUnseen == kNoDetail) return false;
  tUnseenHeader& header = _unseenHeaders[_openUnseen];
  if (line <= header.line) return false;  // the item that a header joined ends
  // An item made a comment as the header was, which this loader takes for
  // an item ("#AddressInfo = ..."): meant as no item.
  if (header.markText && std::strncmp(tag, header.markText, std::strlen(header.markText)) == 0)
    return false;
  if (header.items == 0) header.firstItem = line;
  header.lastItem = line;
  countOneMore(header.items);
  // The address, or a piece of it.
  const int32_t base = iniParseLineSuffix(tag, nullptr, nullptr, nullptr, 0);
  const std::string key = base >= 0 ? std::string(tag, static_cast<size_t>(base)) : tag;
  if (header.addressLine == iniNoLine &&
      iniCompareNames(_shared.caseSensitive, key.c_str(), kAddressKey) == 0)
    header.addressLine = line;
  return outside;
}

bool tCheckAccount::deferBadLine(int32_t line, const char* text, int32_t reason) {
  if (_openUnseen == kNoDetail || _unseenHeaders[_openUnseen].line != line) return false;
  tUnseenHeader& header = _unseenHeaders[_openUnseen];
  header.badReason = reason;
  header.badText = keep(text);
  return true;
}

void tCheckAccount::reportUnseenHeaders(
    const tChassisLookup& lookup, const std::unordered_map<const tIniSection*, tReader>& readers) {
  for (size_t h = 0; h < _unseenHeaders.size(); ++h) {
    tUnseenHeader& header = _unseenHeaders[h];
    header.hasSection = lookup.sectionOf(header.chassis) != nullptr;
    const auto reader = header.section ? readers.find(header.section) : readers.end();
    if (reader != readers.end()) {
      header.reader = reader->second.chassis;
      header.sent = reader->second.sent;
    }
    const int32_t sentLine =
        header.sent != kNoDetail ? _shared.outcomes[header.sent].item->line : 0;
    // The chassis before sends an address from under the header, or with it.
    const bool addressFell =
        header.items > 0 && sentLine >= header.firstItem && sentLine <= header.lastItem;
    const bool sentWithIt = header.cause == tUnseenCause::kJoined && sentLine == header.line;
    // Items after a header made a comment on purpose cost nothing where
    // its chassis reads a section of its own and no address moved, nor
    // where they fall into that very section.
    const bool costs = header.reader != header.chassis &&
                       ((header.items > 0 && (!header.section || !header.hasSection)) ||
                        addressFell || sentWithIt);
    if (!costs) {
      if (header.badText != kNoDetail)
        add({header.line, tId::kBadLine, header.badText, static_cast<uint32_t>(header.badReason),
             header.section});
      continue;
    }
    if (!header.hasSection) _unseenChassis.insert(header.chassis);
    add({header.line,
         header.cause == tUnseenCause::kCommented ? tId::kCommentedHeader : tId::kJoinedHeader,
         header.chassis, static_cast<uint32_t>(h), header.section});
  }
}

std::string tCheckAccount::unseenHeaderMessage(const tFinding& finding,
                                               const nFix::tLineTable& lines) const {
  const tUnseenHeader& header = _unseenHeaders[finding.more];
  const std::string chassis = std::to_string(header.chassis);
  const std::string written = shownText("[" + _shared.excerpts[header.name].head + "]");
  const std::string mark = header.markText ? header.markText : "";
  std::string message = "the header " + written;
  if (header.cause == tUnseenCause::kJoined)
    message +=
        " stands at the end of the line, after other text (a file joined to one that lacks its "
        "final line end): the loader reads it as part of the line";
  else if (header.badText != kNoDetail)
    message += " is made a comment with '" + mark +
               "', which this loader does not take for a comment: it skips the line as a bad one";
  else
    message += " is a comment ('" + mark + "' before it): the loader does not see it";
  if (header.items > 0) {
    const std::string items = std::to_string(header.items) +
                              (header.items == 1 ? " item after it (" : " items after it (") +
                              lineSpanText(lines, header.firstItem, header.lastItem) + ")";
    if (header.section)
      message +=
          ", and the " + items + (header.items == 1 ? " joins" : " join") + " the section " +
          shownText(header.section->name) +
          (header.section->line != iniNoLine ? " of line " + lineText(lines, header.section->line)
                                             : std::string());
    else
      message += ", and ignores the " + items + ", which stand" + (header.items == 1 ? "s" : "") +
                 " before any header";
  }
  if (!header.hasSection)
    message += "; initializing chassis " + chassis + " finds no section " +
               shownText(sectionNameOf(header.chassis)) + " and records " +
               std::to_string(kErrAddressMissing);
  if (header.sent != kNoDetail) {
    const tChassisOutcome& sent = _shared.outcomes[header.sent];
    const int32_t line = sent.item->line;
    if (header.cause == tUnseenCause::kJoined && line == header.line)
      message += "; " + sendsText(sent) + ", the header with it";
    else if (header.items > 0 && line >= header.firstItem && line <= header.lastItem)
      message += "; " + sendsText(sent) + ", from line " + lineText(lines, line) +
                 ", which was meant for chassis " + chassis;
  }
  return message + (header.cause == tUnseenCause::kJoined
                        ? "; did you mean the header on a line of its own?"
                        : "; did you mean to delete the '" + mark + "'?");
}

}  // namespace nQVIni
