// qvini check's continuation pieces that no run took in: after the merge,
// an item whose tag is still a continuation tag stands apart from its run
// or before it, and its value is missing from the joined one; and tags in a
// chassis's section that plainly mean a piece of the address but that the
// merge does not take for one (the case of "Line", a space before the
// number, a missing first piece).
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

// What stands between a continuation tag's base and its number.
constexpr const char* kLineWord = " Line";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The piece number that `tag` plainly means for the address, or 0 when it
// means none: a tag that is no continuation tag, whose digits at its end
// follow a text within a few edits of the address key and " Line".
int32_t nearMissPiece(const char* tag) {
  const size_t length = std::strlen(tag);
  size_t digits = length;
  while (digits > 0 && isDigit(tag[digits - 1])) --digits;
  if (digits == length || length - digits > 9) return 0;  // no number, or past 32 bits
  int32_t isContinuation = 0;
  iniParseLineSuffix(tag, &isContinuation, nullptr, nullptr, 0);
  if (isContinuation) return 0;
  const std::string wanted = std::string(kAddressKey) + kLineWord;
  if (editDistance(std::string(tag, digits), wanted, kNearMissEdits) > kNearMissEdits) return 0;
  const int32_t number = std::stoi(std::string(tag + digits));
  return number > 0 ? number : 0;
}

// The tag that the loader takes as piece `number` of the address.
std::string pieceTag(int32_t number) {
  return std::string(kAddressKey) + kLineWord + std::to_string(number);
}

// Why `tag`, which plainly means piece `number`, is not it.
std::string whyNotAPiece(const char* tag, int32_t number) {
  const std::string wanted = pieceTag(number);
  const std::string digits = std::to_string(number);
  const std::string written(tag);
  const size_t cut = written.size() - digits.size();
  if (written.size() == wanted.size() && written != wanted && editDistance(written, wanted, 0) == 0)
    return "its letters differ in case, and the loader finds \"Line\" byte by byte";
  if (cut > 0 && iniIsSpace(static_cast<unsigned char>(written[cut - 1])))
    return "white space stands before its number";
  return "it does not end in \"" + std::string(kLineWord) + "\" and a number";
}

}  // namespace

void tCheckAccount::reportPieces(const tIniDocument& document,
                                 const std::unordered_map<const tIniSection*, tReader>& readers) {
  // The runs of each section, by base tag, in line order.
  std::unordered_map<const tIniSection*, std::vector<uint32_t>> runsOf;
  for (uint32_t r = 0; r < _runs.size(); ++r) runsOf[_runs[r].section].push_back(r);
  // One section's runs by base tag, made for a section only once a piece asks.
  std::unordered_map<tNameKey, std::vector<uint32_t>, tNameHash, tNameEqual> runsByBase(
      16, tNameHash{document.caseSensitive != 0}, tNameEqual{document.caseSensitive});
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    if (!section) continue;
    const auto reader = readers.find(section);
    const tReader read = reader != readers.end() ? reader->second : tReader{kNoDetail, kNoDetail};
    bool runsByBaseMade = false;
    // The open group of adjacent pieces: its finding and base tag.
    size_t group = SIZE_MAX;
    std::string groupBase;
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (!item) continue;
      int32_t isContinuation = 0;
      const int32_t baseLength =
          iniParseLineSuffix(item->tag, &isContinuation, nullptr, nullptr, 0);
      if (!isContinuation) {
        group = SIZE_MAX;
        const int32_t number = read.chassis != kNoDetail ? nearMissPiece(item->tag) : 0;
        if (number == 0) continue;
        _pieces.push_back({item->line, kNoDetail, read.chassis, read.sent, number});
        add({item->line, tId::kNearMissTag, read.chassis, static_cast<uint32_t>(_pieces.size() - 1),
             section, item});
        continue;
      }
      const std::string base(item->tag, static_cast<size_t>(baseLength));
      if (group != SIZE_MAX &&
          iniCompareNames(document.caseSensitive, base.c_str(), groupBase.c_str()) == 0) {
        _pieces[_shared.findings[group].more].lastLine = item->line;
        continue;
      }
      if (!runsByBaseMade) {
        runsByBase.clear();
        for (const uint32_t r : runsOf[section])
          runsByBase[tNameKey{_runs[r].joined->tag}].push_back(r);
        runsByBaseMade = true;
      }
      // The run it belongs with: the last one before it, else the first after it.
      uint32_t run = kNoDetail;
      const auto runs = runsByBase.find(tNameKey{base.c_str()});
      if (runs != runsByBase.end()) {
        run = runs->second.front();
        for (const uint32_t r : runs->second)
          if (_runs[r].lastLine < item->line) run = r;
      }
      const bool isAddress =
          iniCompareNames(document.caseSensitive, base.c_str(), kAddressKey) == 0;
      const bool readsIt = isAddress && read.chassis != kNoDetail;
      _pieces.push_back({item->line, run, readsIt ? read.chassis : kNoDetail,
                         readsIt ? read.sent : kNoDetail, 1});
      const tId kind = run == kNoDetail && readsIt ? tId::kNearMissTag : tId::kBrokenRun;
      group = _shared.findings.size();
      groupBase = base;
      add({item->line, kind, readsIt ? read.chassis : kNoDetail,
           static_cast<uint32_t>(_pieces.size() - 1), section, item});
    }
  }
}

std::string tCheckAccount::meantPieceTag(const tFinding& finding) const {
  return pieceTag(_pieces[finding.more].number);
}

std::string tCheckAccount::outcomeText(const tPiece& piece) const {
  if (piece.chassis == kNoDetail) return std::string();
  if (piece.sent == kNoDetail)
    return "; initializing chassis " + std::to_string(piece.chassis) +
           " finds no address and records " + std::to_string(kErrAddressMissing);
  return "; " + sendsText(_shared.outcomes[piece.sent]) + " without it";
}

std::string tCheckAccount::pieceMessage(const tFinding& finding,
                                        const nFix::tLineTable& lines) const {
  const tPiece& piece = _pieces[finding.more];
  const tIniItem* item = finding.item;
  const std::string tag = shownText(item->tag);
  const std::string pieces = piece.lastLine != item->line
                                 ? " and the pieces after it up to line " +
                                       lineText(lines, piece.lastLine) + " stay items of their own"
                                 : " stays an item of its own";
  if (finding.kind == tId::kNearMissTag && piece.run == kNoDetail && piece.number == 1 &&
      !nearMissPiece(item->tag))
    return "the tag " + tag + pieces + ", as only a piece numbered 1 begins a continuation run" +
           outcomeText(piece) + "; did you mean " + shownText(pieceTag(1)) + "?";
  if (finding.kind == tId::kNearMissTag)
    return "the tag " + tag + " is not the continuation piece " +
           shownText(pieceTag(piece.number)) + ", as " + whyNotAPiece(item->tag, piece.number) +
           ": the loader keeps it as an item of its own" + outcomeText(piece) + "; did you mean " +
           shownText(pieceTag(piece.number)) + "?";
  std::string message = tag + pieces + ": ";
  if (piece.run == kNoDetail)
    return message +
           "no continuation run takes it in, as a run begins only with a piece numbered 1" +
           outcomeText(piece);
  const tRun& run = _runs[piece.run];
  const std::string span = lineSpanText(lines, run.firstLine, run.lastLine);
  if (run.firstLine > item->line)
    message += "it stands before the continuation run of " + span +
               " that it belongs to, and a run takes in only the pieces after its first";
  else
    message += "the continuation run of " + span + " that it belongs to ends at the item of line " +
               lineText(lines, run.endLine) +
               ", and a run takes in only the pieces right after its first";
  return message + outcomeText(piece);
}

}  // namespace nQVIni
