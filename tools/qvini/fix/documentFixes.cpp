#include "tools/qvini/fix/documentFixes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/fix/applyEdits.h"
#include "tools/qvini/fix/lineEnds.h"
#include "tools/qvini/fix/tLineTable.h"
#include "tools/qvini/fix/utf16Bytes.h"

namespace nQVIni {
namespace nFix {

namespace {

using tId = tFindingId;
using nQVSystemFile::kAddressKey;

// The bytes of the loader's lines: where each begins, from the account.
class tLoaderLines {
 public:
  tLoaderLines(const tCheckAccount& account, const std::string& bytes)
      : _account(account), _size(bytes.size()) {}
  size_t start(int32_t line) const {
    const int64_t offset = _account.offsetOfLine(line);
    return offset < 0 ? _size : static_cast<size_t>(offset);
  }
  // One past the line's line end: where the next line begins.
  size_t end(int32_t line) const { return line >= _account.lineCount() ? _size : start(line + 1); }

 private:
  const tCheckAccount& _account;
  size_t _size;
};

std::string shownField(const tTextField& field) {
  return field.text ? shownText(field.text, field.shown, field.length) : std::string("\"\"");
}

std::string lineWord(int32_t line) { return "line " + std::to_string(line); }

// The header after `line`'s, or 0 when none follows.
int32_t nextHeader(const std::vector<int32_t>& headers, int32_t line) {
  const auto next = std::upper_bound(headers.begin(), headers.end(), line);
  return next == headers.end() ? 0 : *next;
}

struct tFinder {
  using tRunLines = tCheckAccount::tRunLines;

  const tCheckAccount& account;
  const std::string& bytes;
  const tLoaderLines lines;
  const tLineTable& editor;
  const std::string mainEnd;
  std::vector<tDocumentFix>& fixes;
  // Per finding, the lines a replaced-item fix drops (droppedSettings).
  const std::vector<std::vector<int32_t>>& dropped;
  const nLsp::tDocumentSettings& settings;
  // Made once a fix asks for them: the run that each joined item came
  // from; for the item the lookups find of each tag held twice, how many
  // plain items of its section carry its tag; the sections repeated.
  std::unordered_map<const tIniItem*, tRunLines> runOf = {};
  std::unordered_map<const tIniItem*, int32_t> plainItems = {};
  std::unordered_set<const tIniSection*> repeatedSections = {};
  // The sections where the loader set an item again: a piece's line may
  // then hold a value the loader replaced, from a line outside its run.
  std::unordered_set<const tIniSection*> setAgainSections = {};
  // Of each section, the lines of its continuation pieces: each run's first
  // and last, and each piece no run took in; in order.
  std::unordered_map<const tIniSection*, std::vector<int32_t>> pieceLinesOf = {};
  // Of each section, its near-miss-tag findings, by index.
  std::unordered_map<const tIniSection*, std::vector<size_t>> nearMissTagsOf = {};
  bool runsKnown = false;
  bool repeatsKnown = false;

  // Editor lines in the titles, as the findings give them.
  int32_t editorLine(int32_t loaderLine) const {
    return editorPosition(account, editor, loaderLine).line;
  }

  void add(tId kind, tEditSet edits, std::string title) {
    if (edits.empty()) return;
    const size_t at = edits.firstByte();
    fixes.push_back({kind, std::move(edits), std::move(title), 0, at});
  }

  void replacedItem(const tFinding& finding) {
    const std::vector<int32_t>& earlier =
        dropped[static_cast<size_t>(&finding - &account.findings()[0])];
    if (earlier.empty()) return;
    // Without its earlier lines the item stands where a later line is: a
    // continuation piece would then join another run, or a run of its tag
    // come before it.
    knowRuns();
    const tTextField tag = account.tagOf(finding);
    int32_t isContinuation = 0;
    if (!tag.text || tag.shown != tag.length) return;
    iniParseLineSuffix(tag.text, &isContinuation, nullptr, nullptr, 0);
    if (isContinuation || piecesBetween(finding.section, earlier.front(), finding.line)) return;
    tEditSet edits;
    std::string which;
    for (size_t i = 0; i < earlier.size(); ++i) {
      const size_t from = lines.start(earlier[i]);
      edits.add({from, lines.end(earlier[i]) - from, ""});
      which += (i == 0                    ? ""
                : i + 1 == earlier.size() ? " and "
                                          : ", ") +
               std::to_string(editorLine(earlier[i]));
    }
    add(tId::kReplacedItem, std::move(edits),
        "dropped the earlier " + shownField(account.tagOf(finding)) + " of line" +
            (earlier.size() > 1 ? "s " : " ") + which +
            ", which the loader replaces with the one of " + lineWord(editorLine(finding.line)) +
            ": Windows' profile functions now read the value the component reads");
  }

  void mergedSection(const tFinding& finding) {
    const int32_t first = account.firstHeaderLine(finding);
    if (first == iniNoLine || first <= 0) return;
    const int32_t repeat = finding.line;
    const std::vector<int32_t>& headers = account.headerLines();
    const int32_t afterFirst = nextHeader(headers, first);
    const int32_t afterRepeat = nextHeader(headers, repeat);
    const size_t headerStart = lines.start(repeat);
    const size_t bodyStart = lines.end(repeat);
    const size_t bodyEnd = afterRepeat > 0 ? lines.start(afterRepeat) : bytes.size();
    tEditSet edits;
    if (afterFirst != repeat) {
      // The lines move, comments with them, to the end of the first section.
      std::string body = bytes.substr(bodyStart, bodyEnd - bodyStart);
      if (!body.empty() && body.back() != '\n' && body.back() != '\r') body += mainEnd;
      if (!body.empty()) edits.add({lines.start(afterFirst), 0, body});
      edits.add({headerStart, bodyEnd - headerStart, ""});
    } else {
      edits.add({headerStart, bodyStart - headerStart, ""});
    }
    add(tId::kMergedSection, std::move(edits),
        "moved the lines of the repeated header " + shownField(account.sectionOf(finding)) +
            " to the end of the section of " + lineWord(editorLine(first)) +
            " and dropped the header: the loader joined them there already, and Windows' "
            "profile functions now see them too");
    if (!fixes.empty() && fixes.back().kind == tId::kMergedSection) fixes.back().at = headerStart;
  }

  void nulByte(const tFinding& finding) {
    const size_t from = lines.start(finding.line);
    const size_t to = std::min(lines.end(finding.line), bytes.size());
    const void* found = std::memchr(bytes.data() + from, '\0', to - from);
    if (!found) return;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
    // A NUL right before a line end goes; another becomes the line end.
    const bool endFollows =
        at + 1 < bytes.size() && (bytes[at + 1] == '\n' || bytes[at + 1] == '\r');
    tEditSet edits;
    edits.add({at, 1, endFollows ? std::string() : mainEnd});
    add(tId::kNulByte, std::move(edits),
        std::string(endFollows ? "removed the NUL byte before the line end"
                               : "made the NUL byte that ends the line a line end") +
            ": the loader ends the line there already, and an editor now shows it so");
  }

  // The text of `line`, without its line end.
  std::string_view lineText(int32_t line) const {
    const size_t start = lines.start(line);
    size_t end = lines.end(line);
    while (end > start &&
           (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == '\0'))
      --end;
    return std::string_view(bytes.data() + start, end - start);
  }

  // Where `piece` first stands in the text of `line`, from `from` on; npos
  // when not there.
  size_t find(int32_t line, const char* piece, size_t from = 0) const {
    const size_t at = lineText(line).find(piece, from);
    return at == std::string_view::npos ? at : lines.start(line) + at;
  }

  static uint32_t chassisOf(const tIniSection* section) {
    uint32_t number = 0;
    return section && chassisNumberOf(section->name, number) ? number : 0;
  }

  void nearMissSectionFix(const tFinding& finding, bool caseSensitive) {
    const tIniSection* section = finding.section;
    const tNearMissSection miss = nearMissSection(section->name, caseSensitive);
    if (miss.kind != tNearMissKind::kNumbered) return;
    const size_t bracket = find(finding.line, "[");
    if (bracket == std::string::npos) return;
    const size_t at = find(finding.line, section->name, bracket - lines.start(finding.line));
    if (at == std::string::npos) return;
    const std::string name = sectionNameOf(miss.number);
    tEditSet edits;
    edits.add({at, std::strlen(section->name), name});
    tDocumentFix fix{tId::kNearMissSection, edits,
                     "renamed the section " + shownText(section->name) + " to " +
                         shownText(name.c_str()) + ", the one chassis " +
                         std::to_string(miss.number) + " looks up: it now comes up",
                     miss.number, at};
    fixes.push_back(std::move(fix));
  }

  void nearMissTagFix(const tFinding& finding, const std::vector<tFinding>& all) {
    knowRuns();
    const std::vector<size_t>& near = nearMissTagsOf[finding.section];
    if (!finding.item) return;
    // Tags meant as the pieces of the address are one repair, made at the
    // first of them; two near misses of the key itself leave the intent open.
    if (account.meansAPiece(finding)) {
      piecesFix(finding, all, near);
      return;
    }
    if (near.size() != 1) return;
    const auto run = runOf.find(finding.item);
    tEditSet edits;
    if (run != runOf.end()) {
      if (setAgainSections.count(finding.section)) return;
      if (!renamePieces(finding.item->tag, run->second, edits)) return;
    } else {
      const size_t at = find(finding.line, finding.item->tag);
      if (at == std::string::npos) return;
      edits.add({at, std::strlen(finding.item->tag), kAddressKey});
    }
    const size_t at = edits.firstByte();
    const std::string pieces =
        run == runOf.end() ? std::string()
                           : " in each piece of the continuation run of " + spanWord(run->second);
    fixes.push_back({tId::kNearMissTag, std::move(edits),
                     "renamed the tag " + shownText(finding.item->tag) + " to " +
                         shownText(kAddressKey) + pieces + ", the key chassis " +
                         std::to_string(finding.detail) + " reads: it now comes up",
                     finding.detail, at});
  }

  // Each tag of the section that plainly means a piece of the address
  // renamed to that piece, where those are all its near misses.
  void piecesFix(const tFinding& finding, const std::vector<tFinding>& all,
                 const std::vector<size_t>& near) {
    if (near.empty() || &all[near.front()] != &finding) return;
    tEditSet edits;
    std::string renamed;
    for (const size_t index : near) {
      const tFinding& piece = all[index];
      if (!account.meansAPiece(piece) || !piece.item) return;
      const size_t at = find(piece.line, piece.item->tag);
      if (at == std::string::npos) return;
      const std::string tag = account.meantPieceTag(piece);
      if (!edits.add({at, std::strlen(piece.item->tag), tag})) return;
      renamed += std::string(renamed.empty() ? "" : " and ") + shownText(piece.item->tag) + " to " +
                 shownText(tag);
    }
    const size_t at = edits.firstByte();
    fixes.push_back({tId::kNearMissTag, std::move(edits),
                     std::string(near.size() == 1 ? "renamed the tag " : "renamed the tags ") +
                         renamed +
                         ", the continuation pieces the loader joins into the key chassis " +
                         std::to_string(finding.detail) + " reads: it now comes up",
                     finding.detail, at});
  }

  // The edits that give each piece of a run whose base tag is `base` the
  // address key for a base instead; a piece of another base, which the
  // join takes in all the same, stays as it is.
  bool renamePieces(const char* base, const tRunLines& run, tEditSet& edits) const {
    const std::vector<int32_t> pieces = pieceLines(run);
    if (pieces.empty()) return false;
    for (const int32_t line : pieces) {
      tItemParts parts{};
      if (!itemParts(line, parts)) return false;
      const size_t end = baseEnd(parts.tag, parts.tagEnd);
      if (end == std::string::npos) return false;
      const std::string written = bytes.substr(parts.tag, end - parts.tag);
      if (iniCompareNames(settings.caseSensitive ? 1 : 0, written.c_str(), base) != 0) continue;
      edits.add({parts.tag, end - parts.tag, kAddressKey});
    }
    return !edits.empty();
  }

  void addressSpaceFix(const tFinding& finding) {
    const tIniItem* item = finding.item;
    if (!item || !item->value || item->quote != 0) return;
    const size_t value = find(finding.line, item->value);
    const char* cut = std::strchr(item->value, ';');
    if (value == std::string::npos || !cut) return;
    // The white space before the ';', kept out of the address; the
    // comment after it stays.
    const size_t end = value + static_cast<size_t>(cut - item->value);
    size_t from = end;
    while (from > value && iniIsSpace(static_cast<unsigned char>(bytes[from - 1]))) --from;
    if (from == end) return;
    tEditSet edits;
    edits.add({from, end - from, ""});
    fixes.push_back({tId::kAddressSpace, std::move(edits),
                     "removed the white space before the ';' of the address: chassis " +
                         std::to_string(chassisOf(finding.section)) +
                         " now sends the address alone, and the comment stays",
                     chassisOf(finding.section), from});
  }

  // "line 4" or "lines 4 to 6", in an editor's numbers.
  std::string spanWord(const tRunLines& run) const {
    const int32_t first = editorLine(run.first);
    const int32_t last = editorLine(run.last);
    return first == last ? lineWord(first)
                         : "lines " + std::to_string(first) + " to " + std::to_string(last);
  }

  // What the loader makes of `line`: a comment, a header, an item (one
  // with an empty value too, where the flags keep it) or a line it skips.
  int32_t lineClass(int32_t line) const {
    const std::string text(lineText(line));
    const int32_t extended = (settings.flags & iniFlagExtendedSyntax) != 0 ? 1 : 0;
    const int32_t kind = iniParseLine(extended, text.c_str(), nullptr, nullptr, nullptr);
    if (kind == iniLineEmptyValue)
      return (settings.flags & iniFlagAllowEmptyValue) != 0 ? iniLineItem : iniLineBad;
    return kind;
  }

  // The lines of a run's pieces: the item lines from its first to its
  // last, when they are its pieces and nothing else (no header, no other
  // item set again between them); none otherwise.
  std::vector<int32_t> pieceLines(const tRunLines& run) const {
    std::vector<int32_t> found;
    if (run.pieces <= 0) return found;
    for (int32_t line = run.first; line <= run.last; ++line) {
      const int32_t kind = lineClass(line);
      if (kind == iniLineSection) return {};
      if (kind == iniLineItem) found.push_back(line);
      if (found.size() > static_cast<size_t>(run.pieces)) return {};
    }
    if (found.size() != static_cast<size_t>(run.pieces)) found.clear();
    return found;
  }

  // The edit that drops a whole line, its line end with it.
  tEdit dropLine(int32_t line) const {
    const size_t from = lines.start(line);
    return {from, lines.end(line) - from, ""};
  }

  // Where the tag of an item line begins and ends, and where its value
  // begins; false when the line is no item.
  struct tItemParts {
    size_t tag;
    size_t tagEnd;
    size_t value;
  };
  bool itemParts(int32_t line, tItemParts& parts) const {
    const std::string_view text = lineText(line);
    const bool extended = (settings.flags & iniFlagExtendedSyntax) != 0;
    size_t at = 0;
    while (at < text.size() && iniIsSpace(static_cast<unsigned char>(text[at]))) ++at;
    parts.tag = at;
    while (at < text.size() && text[at] != '=' && !(extended && text[at] == ':')) ++at;
    if (at == text.size()) return false;
    size_t tagEnd = at;
    while (tagEnd > parts.tag && iniIsSpace(static_cast<unsigned char>(text[tagEnd - 1]))) --tagEnd;
    parts.tagEnd = tagEnd;
    if (extended && text[at] == ':' && at + 1 < text.size() && text[at + 1] == '=') ++at;
    ++at;
    while (at < text.size() && iniIsSpace(static_cast<unsigned char>(text[at]))) ++at;
    parts.value = at;
    const size_t start = lines.start(line);
    parts.tag += start;
    parts.tagEnd += start;
    parts.value += start;
    return parts.tag < parts.tagEnd;
  }

  // The base of a continuation tag as written from `tag` to `tagEnd`: up to
  // its first " Line"; npos when the tag is no continuation tag.
  size_t baseEnd(size_t tag, size_t tagEnd) const {
    const std::string text = bytes.substr(tag, tagEnd - tag);
    int32_t isContinuation = 0;
    const int32_t length = iniParseLineSuffix(text.c_str(), &isContinuation, nullptr, nullptr, 0);
    return isContinuation ? tag + static_cast<size_t>(length) : std::string::npos;
  }

  void knowRuns() {
    if (runsKnown) return;
    runsKnown = true;
    for (const tFinding& finding : account.findings()) {
      if (finding.kind == tId::kJoinedValue) {
        const tRunLines run = account.runLines(finding);
        runOf.emplace(finding.item, run);
        pieceLinesOf[finding.section].push_back(run.first);
        pieceLinesOf[finding.section].push_back(run.last);
      }
      // Pieces that no run took in.
      if (finding.kind == tId::kBrokenRun || account.meansAPiece(finding))
        pieceLinesOf[finding.section].push_back(finding.line);
      if (finding.kind == tId::kReplacedItem || finding.kind == tId::kRepeatedItem)
        setAgainSections.insert(finding.section);
      if (finding.kind == tId::kNearMissTag)
        nearMissTagsOf[finding.section].push_back(
            static_cast<size_t>(&finding - account.findings().data()));
    }
    for (auto& section : pieceLinesOf) std::sort(section.second.begin(), section.second.end());
  }

  // Whether a continuation piece of `section` stands between two lines.
  bool piecesBetween(const tIniSection* section, int32_t after, int32_t before) const {
    const auto pieces = pieceLinesOf.find(section);
    if (pieces == pieceLinesOf.end()) return false;
    const auto next = std::upper_bound(pieces->second.begin(), pieces->second.end(), after);
    return next != pieces->second.end() && *next < before;
  }

  // For each tag held twice once runs are joined, the plain items of its
  // section; and the sections repeated, which Windows sees only up to
  // their second header.
  void knowRepeats() {
    if (repeatsKnown) return;
    repeatsKnown = true;
    knowRuns();
    std::unordered_set<const tIniSection*> sections;
    for (const tFinding& finding : account.findings()) {
      if (finding.kind == tId::kJoinedRepeat) sections.insert(finding.section);
      if (finding.kind == tId::kMergedSection) repeatedSections.insert(finding.section);
    }
    const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
    for (const tIniSection* section : sections) {
      tFirstByName<tIniItem> first = firstByName<tIniItem>(caseSensitive);
      for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
        const tIniItem* item = iniItemAt(section->items, i);
        if (!item) continue;
        const tIniItem* found = first.emplace(tNameKey{item->tag}, item).first->second;
        if (!runOf.count(item)) ++plainItems[found];
      }
    }
  }

  // The edits that write a joined run as the one line of its first piece:
  // the base tag and the joined value, the separator as it was; the other
  // pieces' lines go, and the comments between them stay. False where one
  // line would not read the same: a value with white space or a quote at
  // an end, which a reader trims or strips, or a base tag that ends in
  // white space, which a plain tag loses.
  bool oneLine(const tIniItem* joined, const tRunLines& run, tEditSet& edits) const {
    const std::vector<int32_t> pieces = pieceLines(run);
    if (pieces.empty() || !joined->value || !joined->tag) return false;
    const std::string_view value(joined->value);
    const std::string_view tag(joined->tag);
    const auto awkward = [](char c) {
      return iniIsSpace(static_cast<unsigned char>(c)) || c == '"' || c == '\'';
    };
    if (value.empty() || awkward(value.front()) || awkward(value.back())) return false;
    if (tag.empty() || iniIsSpace(static_cast<unsigned char>(tag.back()))) return false;
    tItemParts parts{};
    if (!itemParts(pieces.front(), parts)) return false;
    const size_t base = baseEnd(parts.tag, parts.tagEnd);
    if (base == std::string::npos || bytes.compare(parts.tag, base - parts.tag, tag) != 0)
      return false;
    // From the end of the piece number to the value: the separator as written.
    const size_t end = lines.start(pieces.front()) + lineText(pieces.front()).size();
    const std::string separator = bytes.substr(parts.tagEnd, parts.value - parts.tagEnd);
    edits.add({base, end - base, separator + std::string(value)});
    for (size_t i = 1; i < pieces.size(); ++i) edits.add(dropLine(pieces[i]));
    return true;
  }

  void joinedRepeat(const tFinding& finding) {
    knowRepeats();
    const tCheckAccount::tRepeatParts parts = account.repeatParts(finding);
    const tIniItem* found = parts.found;
    const tIniItem* other = finding.item;
    if (!found || !other) return;
    // Lines set again are fixed first.
    if (setAgainSections.count(finding.section)) return;
    const std::string tag = shownText(found->tag);
    tEditSet edits;
    if (parts.foundRun.pieces == 0) {
      // The lookups find the plain item, as Windows does: the run joined
      // into its tag is read by neither.
      const std::vector<int32_t> pieces = pieceLines(parts.itemRun);
      if (pieces.empty()) return;
      for (const int32_t line : pieces) edits.add(dropLine(line));
      add(tId::kJoinedRepeat, std::move(edits),
          "dropped the continuation run of " + spanWord(parts.itemRun) + ", which joins into " +
              tag + ": the component's lookups find the " + tag + " of " +
              lineWord(editorLine(found->line)) +
              " first and never read the run, and Windows' profile functions read that one too");
      return;
    }
    // The lookups find the joined run. Written as one line, it is what
    // Windows reads too, once no plain line of the tag is left but the
    // repeat, and within the section's first header (a repeated section
    // is merged first).
    if (repeatedSections.count(finding.section)) return;
    const bool otherIsPlain = parts.itemRun.pieces == 0;
    if (plainItems[found] != (otherIsPlain ? 1 : 0)) return;
    if (!oneLine(found, parts.foundRun, edits)) return;
    std::string dropped;
    if (otherIsPlain) {
      if (!edits.add(dropLine(other->line))) return;
      dropped = "the " + tag + " of " + lineWord(editorLine(other->line)) +
                ": Windows' profile functions, which join no continuation lines, read that one";
    } else {
      const std::vector<int32_t> pieces = pieceLines(parts.itemRun);
      if (pieces.empty()) return;
      for (const int32_t line : pieces)
        if (!edits.add(dropLine(line))) return;
      dropped = "the continuation run of " + spanWord(parts.itemRun) +
                ", which the lookups never read: Windows' profile functions, which join no "
                "continuation lines, read neither";
    }
    add(tId::kJoinedRepeat, std::move(edits),
        "wrote the continuation run of " + spanWord(parts.foundRun) + " as the one line " + tag +
            " = " + shownText(found->value) + " and dropped " + dropped +
            "; now they read the value the component reads");
  }

  // The chassis that the sections of `document` bring up: each that
  // sends an address that is not empty.
  static std::vector<uint32_t> chassisUp(const tIniDocument& document) {
    const tChassisLookup lookup(document);
    std::vector<uint32_t> up;
    std::unordered_set<uint32_t> seen;
    for (int32_t i = 1; i <= recordListCount(document.sections); ++i) {
      const tIniSection* section = iniSectionAt(document.sections, i);
      uint32_t number = 0;
      if (!section || !chassisNumberOf(section->name, number) || !seen.insert(number).second)
        continue;
      const tChassisOutcome outcome = lookup.outcomeOf(number);
      if (outcome.sends() && !outcome.address().empty()) up.push_back(number);
    }
    std::sort(up.begin(), up.end());
    return up;
  }

  void utf16Fix() {
    const tSingleBytes single = utf16AsSingleBytes(bytes);
    if (!single.done) return;
    const nLsp::tLoadedBytes loaded = nLsp::loadBytes(single.bytes, settings, nullptr);
    if (loaded.result == iniErrOutOfMemory) throw std::bad_alloc();
    if (loaded.result != 0) return;
    // Before, no chassis read anything; each that comes up after is one
    // that the fix brings up, and it must bring up one at least.
    std::vector<uint32_t> up = chassisUp(*loaded.document);
    if (up.empty()) return;
    std::string named;
    for (size_t i = 0; i < up.size(); ++i)
      named += (i == 0 ? "" : i + 1 == up.size() ? " and " : ", ") + std::to_string(up[i]);
    tEditSet edits;
    edits.add({0, bytes.size(), single.bytes});
    tDocumentFix fix{
        tId::kUtf16NoBom, std::move(edits),
        std::string("wrote the UTF-16 text (") + (single.bigEndian ? "big" : "little") +
            "-endian, without a byte-order mark) as single bytes, as every character "
            "of it is ASCII: the loader now reads its sections and items, and " +
            (up.size() == 1 ? "chassis " + named + " comes up" : "chassis " + named + " come up"),
        up.front(), 0};
    fix.moreChassis.assign(up.begin() + 1, up.end());
    fixes.push_back(std::move(fix));
  }

  void fixesOf(const tFinding& finding, tFixTier tier, bool caseSensitive,
               const std::vector<tFinding>& all) {
    if (tier == tFixTier::kBringUp) {
      if (finding.kind == tId::kUtf16NoBom)
        utf16Fix();
      else if (finding.kind == tId::kNearMissSection)
        nearMissSectionFix(finding, caseSensitive);
      else if (finding.kind == tId::kNearMissTag)
        nearMissTagFix(finding, all);
      else if (finding.kind == tId::kAddressSpace)
        addressSpaceFix(finding);
      return;
    }
    if (finding.kind == tId::kReplacedItem)
      replacedItem(finding);
    else if (finding.kind == tId::kMergedSection)
      mergedSection(finding);
    else if (finding.kind == tId::kNulByte)
      nulByte(finding);
    else if (finding.kind == tId::kJoinedRepeat)
      joinedRepeat(finding);
    else if (finding.kind == tId::kLineEnds)
      lineEnds();
  }

  void lineEnds() {
    add(tId::kLineEnds, lineEndEdits(editor, bytes),
        "gave every line the line end " + std::string(mainEnd == "\r\n" ? "CR LF" : "LF") +
            ", the file's main one: the loader ends the lines where it did, and an editor now "
            "shows them so");
  }
};

// For each replaced-item finding, the earlier lines of its item that its
// fix drops: from the item's last replaced value before it, that one's line
// included, or else from its first value. The fixes of one item's settings
// then touch without overlapping, and one pass drops every line that the
// last one replaces.
std::vector<std::vector<int32_t>> droppedSettings(const tCheckAccount& account) {
  const std::vector<tFinding>& findings = account.findings();
  std::vector<std::vector<int32_t>> dropped(findings.size());
  std::unordered_map<uint32_t, std::vector<int32_t>> since;  // by the item's first value
  for (size_t index = 0; index < findings.size(); ++index) {
    const tFinding& finding = findings[index];
    if (finding.kind != tId::kReplacedItem && finding.kind != tId::kRepeatedItem) continue;
    const auto found = since.find(finding.extra);
    std::vector<int32_t>& lines =
        found != since.end()
            ? found->second
            : since.emplace(finding.extra, std::vector<int32_t>{account.shadowedLine(finding)})
                  .first->second;
    if (finding.kind == tId::kRepeatedItem) {
      lines.push_back(finding.line);
      continue;
    }
    for (const int32_t line : lines)
      if (line > 0 && line < finding.line) dropped[index].push_back(line);
    lines.assign(1, finding.line);
  }
  return dropped;
}

}  // namespace

std::vector<uint32_t> chassisBroughtUp(const tDocumentFix& fix) {
  std::vector<uint32_t> chassis = {fix.chassis};
  chassis.insert(chassis.end(), fix.moreChassis.begin(), fix.moreChassis.end());
  return chassis;
}

tFixStatus proposeFixes(const tCheckAccount& account, const std::string& bytes,
                        const tLineTable& editor, const nLsp::tDocumentSettings& settings,
                        tFixTier tier, std::vector<tDocumentFix>& fixes) {
  try {
    fixes.clear();
    const std::string mainEnd = mainIsCrLf(countLineEnds(editor, bytes)) ? "\r\n" : "\n";
    const std::vector<std::vector<int32_t>> dropped = droppedSettings(account);
    tFinder finder{account, bytes,   tLoaderLines(account, bytes), editor, mainEnd, fixes,
                   dropped, settings};
    for (size_t index = 0; index < account.findings().size(); ++index) {
      const tFinding& finding = account.findings()[index];
      const size_t before = fixes.size();
      finder.fixesOf(finding, tier, settings.caseSensitive, account.findings());
      for (size_t i = before; i < fixes.size(); ++i) fixes[i].finding = index;
    }
    return {};
  } catch (const std::bad_alloc&) {
    fixes.clear();
    return outOfMemory();
  }
}

tFixStatus keepFixesThatHold(const tCheckAccount& account, const std::string& bytes,
                             const nLsp::tDocumentSettings& settings,
                             std::vector<tDocumentFix>& fixes) {
  try {
    // Only a repair that brings its chassis up on its own is one: the
    // others (a header and its key both missed) stay findings.
    std::vector<tBringUpCandidate> candidates;
    candidates.reserve(fixes.size());
    for (const tDocumentFix& fix : fixes)
      candidates.push_back({&fix.edits, fix.chassis, account.findings()[fix.finding].section});
    const std::vector<bool> holds = bringUpFixesThatHold(bytes, settings, candidates);
    std::vector<tDocumentFix> kept;
    for (size_t index = 0; index < fixes.size(); ++index) {
      // A fix that brings up more chassis than one is judged alone, for all of them.
      const tDocumentFix& fix = fixes[index];
      const bool holdsAll = fix.moreChassis.empty()
                                ? holds[index]
                                : onlyNamedChassisChange(bytes, applyEdits(bytes, fix.edits),
                                                         settings, chassisBroughtUp(fix));
      if (holdsAll) kept.push_back(std::move(fixes[index]));
    }
    fixes = std::move(kept);
    return {};
  } catch (const std::bad_alloc&) {
    fixes.clear();
    return outOfMemory();
  }
}

tFixStatus documentFixes(const std::string& bytes, const nLsp::tDocumentSettings& settings,
                         tFixTier tier, std::vector<tDocumentFix>& fixes) {
  try {
    fixes.clear();
    tCheckAccount account(settings.flags, settings.caseSensitive ? 1 : 0);
    const nLsp::tLoadedBytes loaded = nLsp::loadBytes(bytes, settings, account.observer());
    if (loaded.result == iniErrOutOfMemory) return outOfMemory();
    if (loaded.result != 0) return {};
    const tLineTable editor(bytes);
    account.reportLineEnds(editor, bytes);
    account.finish(*loaded.document);
    tFixStatus status = proposeFixes(account, bytes, editor, settings, tier, fixes);
    if (status.failed() || tier != tFixTier::kBringUp) return status;
    return keepFixesThatHold(account, bytes, settings, fixes);
  } catch (const std::bad_alloc&) {
    fixes.clear();
    return outOfMemory();
  }
}

}  // namespace nFix
}  // namespace nQVIni
