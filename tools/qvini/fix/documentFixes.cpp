#include "tools/qvini/fix/documentFixes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/analysis/tAnalysis.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/rules/fixTitles.h"
#include "tools/qvini/check/rules/quotedAddress.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/text/lineEnds.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/text/utf16Bytes.h"

namespace nQVIni {
namespace nFix {

namespace {

using tId = tFindingId;
using nQVSystemFile::kAddressKey;

struct tFinder {
  using tRunLines = tCheckAccount::tRunLines;

  const tCheckAccount& account;
  const std::string& bytes;
  const tLoaderLines lines;
  const tLineTable& editor;
  const std::string mainEnd;
  std::vector<tDocumentFix>& fixes;
  // Of the last replaced-item finding of each item set again, by its
  // index: every line that sets the item (settingLinesOf).
  const std::unordered_map<size_t, std::vector<int32_t>>& settingLines;
  const tLoadSettings& settings;
  const tFixContext& context;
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
    // Read before the moves below: the braces are evaluated left to right, so the set has been
    // moved from by the time the last field is filled.
    const size_t at = edits.firstByte();
    fixes.push_back({kind, std::move(edits), std::move(title), 0, at});
  }

  // The value an item line of the item set again gives, as written; false
  // where the line is no plain item (a continuation piece among them would
  // join another run once a line goes).
  bool plainValue(int32_t line, std::string& value) const {
    const std::string text(lineText(line));
    std::vector<char> tag(text.size() + 1);
    std::vector<char> written(text.size() + 1);
    const int32_t kind = iniParseLine((settings.flags & iniFlagExtendedSyntax) != 0 ? 1 : 0,
                                      text.c_str(), nullptr, tag.data(), written.data());
    if (kind != iniLineItem && kind != iniLineEmptyValue) return false;
    int32_t isContinuation = 0;
    iniParseLineSuffix(tag.data(), &isContinuation, nullptr, nullptr, 0);
    if (isContinuation) return false;
    value = kind == iniLineItem ? written.data() : "";
    return true;
  }

  std::string linesWord(const std::vector<int32_t>& loaderLines) const {
    return nQVIni::linesWord(context, loaderLines);
  }

  // The lines that set an item, the one the loader keeps last. The safe
  // fix drops only a line that sets again the value kept, never the first,
  // which Windows' profile functions read; the unsafe one drops every
  // earlier line, and its title names the values that go with them.
  void replacedItem(const tFinding& finding, size_t index, tFixTier tier) {
    const auto found = settingLines.find(index);
    if (found == settingLines.end()) return;
    const std::vector<int32_t>& all = found->second;
    const tTextField tag = account.tagOf(finding);
    if (!tag.text || tag.shown != tag.length) return;
    std::vector<std::string> values(all.size());
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] <= 0 || !plainValue(all[i], values[i])) return;
    const std::string& kept = values.back();
    std::vector<int32_t> dropped;
    std::vector<size_t> lost;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
      const bool same = values[i] == kept;
      if (tier == tFixTier::kSafe && (i == 0 || !same)) continue;
      if (!same) lost.push_back(i);
      dropped.push_back(all[i]);
    }
    if (dropped.empty() || (tier == tFixTier::kUnsafe && lost.empty())) return;
    // Without its earlier lines the item stands where a later line is: a
    // continuation piece would then join another run, or a run of its tag
    // come before it.
    knowRuns();
    if (piecesBetween(finding.section, dropped.front(), all.back())) return;
    // The line after a first line dropped begins the file: a byte-order
    // mark there would be read as one, or refused.
    if (lines.start(dropped.front()) == 0) {
      const size_t next = lines.end(dropped.front());
      const unsigned char c = next < bytes.size() ? static_cast<unsigned char>(bytes[next]) : 'x';
      if (c == 0xEF || c == 0xFE || c == 0xFF || c == 0x00) return;
    }
    tEditSet edits;
    for (const int32_t line : dropped) edits.add(dropLine(line));
    const std::string keptLine = lineWord(editorLine(all.back()));
    if (tier == tFixTier::kSafe) {
      add(tId::kReplacedItem, std::move(edits),
          "dropped the " + shownField(tag) + " of " + linesWord(dropped) +
              ", which sets again the value " + shownText(kept) + " that the loader keeps from " +
              keptLine +
              ": the component's lookups and Windows' profile functions read what they read "
              "before");
      return;
    }
    std::vector<std::string> lostValues;
    lostValues.reserve(std::min(lost.size(), kListedSettings));
    for (size_t i = 0; i < lost.size() && i < kListedSettings; ++i)
      lostValues.push_back(shownText(values[lost[i]]) + " of " +
                           lineWord(editorLine(all[lost[i]])));
    lostValues.resize(lost.size());
    add(tId::kReplacedItem, std::move(edits),
        "dropped the earlier " + shownField(tag) + " of " + linesWord(dropped) +
            ", which the loader replaces with the one of " + keptLine + ", and with " +
            (dropped.size() == 1 ? "it" : "them") + " the value" + (lost.size() == 1 ? " " : "s ") +
            listedItems(lostValues) +
            (values.front() == kept
                 ? ": the component's lookups and Windows' profile functions read what they read "
                   "before"
                 : ": Windows' profile functions now read the value the component reads"));
  }

  void nulByte(const tFinding& finding) {
    const size_t from = lines.start(finding.line);
    const size_t to = std::min(lines.end(finding.line), bytes.size());
    // Finds the first NUL of the line; one finding changes one NUL byte.
    const void* found = std::memchr(bytes.data() + from, '\0', to - from);
    if (!found) return;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
    // A NUL right before a line end goes; another becomes the line end.
    const bool endFollows =
        at + 1 < bytes.size() && (bytes[at + 1] == '\n' || bytes[at + 1] == '\r');
    tEditSet edits;
    // With "a", NUL, LF the NUL is deleted; with "a", NUL, "b" it is replaced by the main line
    // end, which puts "b" on its own line. A NUL as the last byte of the file is replaced too.
    edits.add({at, 1, endFollows ? std::string() : mainEnd});
    add(tId::kNulByte, std::move(edits),
        std::string(endFollows ? "removed the NUL byte before the line end"
                               : "made the NUL byte that ends the line a line end") +
            ": the loader ends the line there already, and an editor now shows it so");
  }

  // A run of NULs: gone where a line end stands next to it or nothing
  // follows, and else one line end in its place; so too at the file's start,
  // where the bytes after it would become a byte-order mark.
  void nulRun(const tFinding& finding) {
    const tNulRunBytes run = account.nulRunBytes(finding);
    if (run.to > bytes.size() || run.from >= run.to) return;
    const bool allNuls = std::all_of(bytes.begin() + static_cast<ptrdiff_t>(run.from),
                                     bytes.begin() + static_cast<ptrdiff_t>(run.to),
                                     [](char c) { return c == '\0'; });
    if (!allNuls) return;
    const auto isEnd = [](char c) { return c == '\n' || c == '\r'; };
    const bool lineEndBeside = run.from > 0 && (isEnd(bytes[run.from - 1]) ||
                                                run.to == bytes.size() || isEnd(bytes[run.to]));
    tEditSet edits;
    edits.add({run.from, run.to - run.from, lineEndBeside ? std::string() : mainEnd});
    add(tId::kNulRun, std::move(edits),
        std::string(lineEndBeside ? "removed the " : "made one line end of the ") +
            std::to_string(run.to - run.from) +
            " NUL bytes in a row: the loader ends a line at each, and no lookup reads the empty "
            "lines between them");
  }

  std::string_view lineText(int32_t line) const { return context.lineText(line); }
  size_t find(int32_t line, const char* piece, size_t from = 0) const {
    return context.find(line, piece, from);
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
    // A tag in quotes came with its value in quotes: the address meant is
    // the one inside them.
    std::string unquoted;
    if (run == runOf.end() && quotePairOf(finding.item->tag) && sendsQuoted(finding.item) &&
        !unquoteAddress(context, finding.line, finding.item, edits, unquoted))
      return;
    const size_t at = edits.firstByte();
    const std::string pieces =
        run == runOf.end() ? std::string()
                           : " in each piece of the continuation run of " + spanWord(run->second);
    const std::string sent =
        unquoted.empty()
            ? std::string(": it now comes up")
            : " and took the quotes from around its value: it now comes up and sends " +
                  shownText(unquoted);
    fixes.push_back({tId::kNearMissTag, std::move(edits),
                     "renamed the tag " + shownText(finding.item->tag) + " to " +
                         shownText(kAddressKey) + pieces + ", the key chassis " +
                         std::to_string(finding.detail) + " reads" + sent,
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

  // The comment mark before a chassis's header deleted: the chassis comes
  // up with the address under it (the account says where that holds).
  void commentedHeaderFix(const tFinding& finding) {
    tCheckAccount::tHeaderRepair repair;
    if (!account.commentedHeaderRepair(finding, editor, repair)) return;
    tEditSet edits;
    edits.add({repair.start, repair.length, ""});
    tDocumentFix fix{tId::kCommentedHeader, std::move(edits), std::move(repair.title),
                     repair.chassis, lines.start(finding.line)};
    fix.moreChassis = std::move(repair.moreChassis);
    fix.alone = true;
    fixes.push_back(std::move(fix));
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
    const int32_t extended = (settings.flags & iniFlagExtendedSyntax) != 0 ? 1 : 0;
    // The loader's own split of the line, so that a piece is cut where it cuts it.
    tIniLineSpans spans{};
    const int32_t kind = iniSplitLineSpans(extended, text.data(), text.size(), &spans);
    if (kind != iniLineItem && kind != iniLineEmptyValue) return false;
    const size_t start = lines.start(line);
    parts.tag = start + spans.tag.offset;
    parts.tagEnd = parts.tag + spans.tag.length;
    parts.value = start + spans.value.offset;
    return true;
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
      if (finding.kind == tId::kReplacedItem || finding.kind == tId::kRepeatedItem) {
        setAgainSections.insert(finding.section);
        // A piece set again, its first line the first of a run whose
        // report names the later one.
        std::string value;
        for (const int32_t line : {account.shadowedLine(finding), finding.line})
          if (line > 0 && !plainValue(line, value)) pieceLinesOf[finding.section].push_back(line);
      }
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
    const tLoadedDocument loaded = loadBytes(single.bytes, settings, nullptr);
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

  void fixesOf(const tFinding& finding, size_t index, tFixTier tier,
               const std::vector<tFinding>& all) {
    if (tier == tFixTier::kBringUp) {
      if (finding.kind == tId::kUtf16NoBom)
        utf16Fix();
      else if (finding.kind == tId::kNearMissTag)
        nearMissTagFix(finding, all);
      else if (finding.kind == tId::kCommentedHeader)
        commentedHeaderFix(finding);
      return;
    }
    if (finding.kind == tId::kReplacedItem)
      replacedItem(finding, index, tier);
    else if (tier == tFixTier::kUnsafe)
      return;
    else if (finding.kind == tId::kNulByte)
      nulByte(finding);
    else if (finding.kind == tId::kNulRun)
      nulRun(finding);
    else if (finding.kind == tId::kJoinedRepeat)
      joinedRepeat(finding);
  }
};

// For each item set again with a value that differs from its first, every
// line that sets it, in order, by the index of its last replaced-item
// finding, which carries the item's one fix.
std::unordered_map<size_t, std::vector<int32_t>> settingLinesOf(const tCheckAccount& account) {
  const std::vector<tFinding>& findings = account.findings();
  struct tSettings {
    std::vector<int32_t> lines;
    size_t lastReplaced = SIZE_MAX;
  };
  std::unordered_map<uint32_t, tSettings> byItem;  // by the item's first value
  for (size_t index = 0; index < findings.size(); ++index) {
    const tFinding& finding = findings[index];
    if (finding.kind != tId::kReplacedItem && finding.kind != tId::kRepeatedItem) continue;
    tSettings& settings = byItem[finding.extra];
    if (settings.lines.empty()) settings.lines.push_back(account.shadowedLine(finding));
    settings.lines.push_back(finding.line);
    if (finding.kind == tId::kReplacedItem) settings.lastReplaced = index;
  }
  std::unordered_map<size_t, std::vector<int32_t>> lines;
  for (auto& item : byItem)
    if (item.second.lastReplaced != SIZE_MAX)
      lines.emplace(item.second.lastReplaced, std::move(item.second.lines));
  return lines;
}

// Of the bring-up fixes that hold, those whose chassis no other one brings
// up go to `decided`; the others to `candidates`, and for each such
// chassis its repairs to `undecided`, in the order of the findings.
void keepDecided(std::vector<tDocumentFix>& held, std::vector<tDocumentFix>& decided,
                 std::vector<tDocumentFix>& candidates, std::vector<tUndecidedRepairs>& undecided) {
  // Two repairs are choices between them where they aim at one chassis; the
  // others a fix names (the chassis above a header made a comment, which
  // loses the address meant for it) do not make it one.
  std::unordered_map<uint32_t, size_t> repairsOf;
  for (const tDocumentFix& fix : held) ++repairsOf[fix.chassis];
  const auto isOpen = [&](const tDocumentFix& fix) { return repairsOf[fix.chassis] > 1; };
  for (tDocumentFix& fix : held) (isOpen(fix) ? candidates : decided).push_back(std::move(fix));
  std::unordered_map<uint32_t, size_t> placeOf;
  for (const tDocumentFix& fix : candidates) {
    const auto placed = placeOf.emplace(fix.chassis, undecided.size());
    if (placed.second) undecided.push_back({fix.chassis, {}});
    undecided[placed.first->second].repairs.push_back(&fix);
  }
}

}  // namespace

std::vector<uint32_t> chassisBroughtUp(const tDocumentFix& fix) {
  std::vector<uint32_t> chassis = {fix.chassis};
  chassis.insert(chassis.end(), fix.moreChassis.begin(), fix.moreChassis.end());
  return chassis;
}

tFixStatus proposeFixes(const tCheckAccount& account, const std::string& bytes,
                        const tLineTable& editor, const tLineEndCounts& ends,
                        const tLoadSettings& settings, tFixTier tier,
                        std::vector<tDocumentFix>& fixes) {
  try {
    fixes.clear();
    const std::string mainEnd = mainIsCrLf(ends) ? "\r\n" : "\n";
    const std::unordered_map<size_t, std::vector<int32_t>> settingLines = settingLinesOf(account);
    const tFixContext context(account.shared(), bytes, editor, mainEnd);
    tFinder finder{account,      bytes,    tLoaderLines(account.shared(), bytes),
                   editor,       mainEnd,  fixes,
                   settingLines, settings, context};
    for (size_t index = 0; index < account.findings().size(); ++index) {
      const tFinding& finding = account.findings()[index];
      const size_t before = fixes.size();
      // A kind that is a rule of its own offers its own fixes.
      if (const iRule* rule = account.ruleOf(finding.kind))
        rule->offerFixes(context, finding, tier, fixes);
      else
        finder.fixesOf(finding, index, tier, account.findings());
      for (size_t i = before; i < fixes.size(); ++i) fixes[i].finding = index;
    }
    return {};
  } catch (const std::bad_alloc&) {
    fixes.clear();
    return outOfMemory();
  }
}

tFixStatus keepFixesThatHold(const tCheckAccount& account, const std::string& bytes,
                             const tLoadSettings& settings, std::vector<tDocumentFix>& fixes,
                             const tIniDocument* loaded) {
  try {
    // Only a repair that brings its chassis up on its own is one: the
    // others (a header and its key both missed) stay findings.
    std::vector<tBringUpCandidate> candidates;
    candidates.reserve(fixes.size());
    for (const tDocumentFix& fix : fixes)
      candidates.push_back({&fix.edits, fix.chassis, account.findings()[fix.finding].section});
    const std::vector<bool> holds = bringUpFixesThatHold(bytes, settings, candidates, loaded);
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

tFixStatus documentFixes(const tAnalysis& analysis, tFixTier tier,
                         std::vector<tDocumentFix>& fixes) {
  std::vector<tDocumentFix> open;
  std::vector<tUndecidedRepairs> undecided;
  return documentFixes(analysis, tier, fixes, open, undecided);
}

tFixStatus documentFixes(const tAnalysis& analysis, tFixTier tier, std::vector<tDocumentFix>& fixes,
                         std::vector<tDocumentFix>& open,
                         std::vector<tUndecidedRepairs>& undecided) {
  try {
    fixes.clear();
    open.clear();
    undecided.clear();
    if (analysis.result() == iniErrOutOfMemory) return outOfMemory();
    if (!analysis.loaded()) return {};
    tFixStatus status = proposeFixes(analysis.account(), analysis.bytes(), analysis.lines(),
                                     analysis.lineEnds(), analysis.settings(), tier, fixes);
    // Without a candidate there is nothing to load the fixed bytes for.
    if (status.failed() || tier != tFixTier::kBringUp || fixes.empty()) return status;
    // The analysis' document is the one the fixed bytes are judged against.
    status = keepFixesThatHold(analysis.account(), analysis.bytes(), analysis.settings(), fixes,
                               &analysis.document());
    if (status.failed()) return status;
    // Where two repairs each bring one chassis up, which is meant is the
    // author's choice: neither is applied.
    std::vector<tDocumentFix> held = std::move(fixes);
    fixes.clear();
    keepDecided(held, fixes, open, undecided);
    return {};
  } catch (const std::bad_alloc&) {
    fixes.clear();
    return outOfMemory();
  }
}

}  // namespace nFix
}  // namespace nQVIni
