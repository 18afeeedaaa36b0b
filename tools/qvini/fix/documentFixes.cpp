/*
 * Turns the findings of one load into byte edits with titles, and compares two versions of the
 * bytes by what lookups in them give. documentFixes loads the bytes with a tCheckAccount
 * observing, then hands each finding to tFinder, which appends to the caller's list. The account's
 * loader lines give the offsets for edits of single lines, while the editor's line table supplies
 * the numbers in the titles and the line-end edits. Bring-up fixes are then tried one by one with
 * onlyNamedChassisChange and dropped when it refuses; safe fixes are returned without such a
 * trial, and sameLookups is the rule to hold them to.
 */
#include "tools/qvini/fix/documentFixes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/fix/applyEdits.h"
#include "tools/qvini/fix/lineEnds.h"
#include "tools/qvini/fix/tLineTable.h"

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
    // A line the account has no offset for maps to the end of the bytes, so that a negative offset
    // is not cast to a huge size_t.
    return offset < 0 ? _size : static_cast<size_t>(offset);
  }
  // One past the line's line end: where the next line begins.
  size_t end(int32_t line) const { return line >= _account.lineCount() ? _size : start(line + 1); }

 private:
  // Held by reference: the account must outlive this object.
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

// Lives within one call of documentFixes, whose account, bytes and fix list it refers to. Its fix
// methods append one fix or, when a guard fails, leave the list as it was.
struct tFinder {
  const tCheckAccount& account;
  const std::string& bytes;
  const tLoaderLines lines;
  const tLineTable editor;
  // The line end written wherever an edit has to supply one that the bytes lack.
  const std::string mainEnd;
  std::vector<tDocumentFix>& fixes;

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

  void replacedItem(const tFinding& finding) {
    const int32_t shadowed = account.shadowedLine(finding);
    // Only an item on an earlier line can be dropped; a shadowed line that is unknown, or not
    // before the finding's own, gives no fix.
    if (shadowed <= 0 || shadowed >= finding.line) return;
    tEditSet edits;
    const size_t from = lines.start(shadowed);
    // The line goes together with its line end, so no blank line is left. If it begins at byte 10
    // and the next at 18, the edit takes 8 bytes from 10.
    edits.add({from, lines.end(shadowed) - from, ""});
    add(tId::kReplacedItem, std::move(edits),
        "dropped the earlier " + shownField(account.tagOf(finding)) + " of " +
            lineWord(editorLine(shadowed)) + ", which the loader replaces with the one of " +
            lineWord(editorLine(finding.line)) +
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
      // The last line of the file may have no line end; moved as it is, it would run into the
      // header it now precedes.
      if (!body.empty() && body.back() != '\n' && body.back() != '\r') body += mainEnd;
      if (!body.empty()) edits.add({lines.start(afterFirst), 0, body});
      edits.add({headerStart, bodyEnd - headerStart, ""});
    } else {
      // No other header lies between the two, so the lines already follow the first section and
      // just the repeated header line goes.
      edits.add({headerStart, bodyStart - headerStart, ""});
    }
    add(tId::kMergedSection, std::move(edits),
        "moved the lines of the repeated header " + shownField(account.sectionOf(finding)) +
            " to the end of the section of " + lineWord(editorLine(first)) +
            " and dropped the header: the loader joined them there already, and Windows' "
            "profile functions now see them too");
    // add took the first edited byte, which is the insertion point when lines move; the fix
    // belongs at the repeated header.
    if (!fixes.empty() && fixes.back().kind == tId::kMergedSection) fixes.back().at = headerStart;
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

  // The text of `line` (without its line end) and where `piece` first
  // stands in it, from `from` on; npos when not there.
  size_t find(int32_t line, const char* piece, size_t from = 0) const {
    // Line ends and NULs are cut off the tail first, so a piece can't match into them.
    const size_t start = lines.start(line);
    size_t end = lines.end(line);
    while (end > start &&
           (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == '\0'))
      --end;
    const std::string_view text(bytes.data() + start, end - start);
    // `from` counts from the start of the line, but the result is an offset into the whole bytes:
    // a match 3 bytes into a line that starts at 40 gives 43. Callers that pass a result back in
    // must subtract the line's start.
    const size_t at = text.find(piece, from);
    return at == std::string_view::npos ? at : start + at;
  }

  // Gives 0 for a null section and for a name that yields no chassis number.
  static uint32_t chassisOf(const tIniSection* section) {
    uint32_t number = 0;
    return section && chassisNumberOf(section->name, number) ? number : 0;
  }

  void nearMissSectionFix(const tFinding& finding, bool caseSensitive) {
    const tIniSection* section = finding.section;
    const tNearMissSection miss = nearMissSection(section->name, caseSensitive);
    // Other kinds of near miss name no single chassis to rename to, so they stay findings.
    if (miss.kind != tNearMissKind::kNumbered) return;
    const size_t bracket = find(finding.line, "[");
    if (bracket == std::string::npos) return;
    // The search starts at the bracket, so the same text standing before it is not taken for the
    // name. A name that does not stand in the line byte for byte gets no fix.
    const size_t at = find(finding.line, section->name, bracket - lines.start(finding.line));
    if (at == std::string::npos) return;
    const std::string name = sectionNameOf(miss.number);
    tEditSet edits;
    edits.add({at, std::strlen(section->name), name});
    // Built here rather than by add, because the chassis must travel with the fix: documentFixes
    // later checks that this one comes up.
    tDocumentFix fix{tId::kNearMissSection, edits,
                     "renamed the section " + shownText(section->name) + " to " +
                         shownText(name.c_str()) + ", the one chassis " +
                         std::to_string(miss.number) + " looks up: it now comes up",
                     miss.number, at};
    fixes.push_back(std::move(fix));
  }

  void nearMissTagFix(const tFinding& finding, const std::vector<tFinding>& all) {
    // Two near misses in one section leave the intent open.
    size_t near = 0;
    // The count includes the finding itself, so 1 means it is the only near miss of its section.
    for (const tFinding& other : all)
      if (other.kind == tId::kNearMissTag && other.section == finding.section) ++near;
    // A tag meant as a piece of the address needs another name than the key.
    if (near != 1 || !finding.item || account.meansAPiece(finding)) return;
    const size_t at = find(finding.line, finding.item->tag);
    if (at == std::string::npos) return;
    tEditSet edits;
    edits.add({at, std::strlen(finding.item->tag), kAddressKey});
    fixes.push_back({tId::kNearMissTag, std::move(edits),
                     "renamed the tag " + shownText(finding.item->tag) + " to " +
                         shownText(kAddressKey) + ", the key chassis " +
                         std::to_string(finding.detail) + " reads: it now comes up",
                     finding.detail, at});
  }

  void addressSpaceFix(const tFinding& finding) {
    const tIniItem* item = finding.item;
    // Only an unquoted value is handled.
    if (!item || !item->value || item->quote != 0) return;
    const size_t value = find(finding.line, item->value);
    // The value was found byte for byte in the line, so the distance to its first ';' also holds
    // in the file. For "a  ;b" at byte 8 the ';' is at 11, the walk back stops at 9, and the edit
    // removes 2 bytes, leaving "a;b".
    const char* cut = std::strchr(item->value, ';');
    if (value == std::string::npos || !cut) return;
    // The white space before the ';', kept out of the address; the
    // comment after it stays.
    const size_t end = value + static_cast<size_t>(cut - item->value);
    size_t from = end;
    while (from > value && iniIsSpace(static_cast<unsigned char>(bytes[from - 1]))) --from;
    // The ';' directly follows the text, so there is nothing to remove.
    if (from == end) return;
    tEditSet edits;
    edits.add({from, end - from, ""});
    fixes.push_back({tId::kAddressSpace, std::move(edits),
                     "removed the white space before the ';' of the address: chassis " +
                         std::to_string(chassisOf(finding.section)) +
                         " now sends the address alone, and the comment stays",
                     chassisOf(finding.section), from});
  }

  void fixesOf(const tFinding& finding, tFixTier tier, bool caseSensitive,
               const std::vector<tFinding>& all) {
    if (tier == tFixTier::kBringUp) {
      if (finding.kind == tId::kNearMissSection)
        nearMissSectionFix(finding, caseSensitive);
      else if (finding.kind == tId::kNearMissTag)
        nearMissTagFix(finding, all);
      else if (finding.kind == tId::kAddressSpace)
        addressSpaceFix(finding);
      // The tiers never mix: a bring-up call returns here even when the finding's kind has a safe
      // fix. Kinds named in neither branch get no fix.
      return;
    }
    if (finding.kind == tId::kReplacedItem)
      replacedItem(finding);
    else if (finding.kind == tId::kMergedSection)
      mergedSection(finding);
    else if (finding.kind == tId::kNulByte)
      nulByte(finding);
    else if (finding.kind == tId::kLineEnds)
      lineEnds();
  }

  void lineEnds() {
    // One fix covers the whole file; add drops it when there are no edits to make.
    add(tId::kLineEnds, lineEndEdits(editor, bytes),
        "gave every line the line end " + std::string(mainEnd == "\r\n" ? "CR LF" : "LF") +
            ", the file's main one: the loader ends the lines where it did, and an editor now "
            "shows them so");
  }
};

// Checks one direction only, the names `a` holds, so a name found only in `b` goes unnoticed;
// sameLookups calls it both ways round.
bool sameSections(tIniDocument* a, tIniDocument* b) {
  for (int32_t i = 1; i <= recordListCount(a->sections); ++i) {
    tIniSection* section = nullptr;
    recordListGet(a->sections, i, &section);
    // Looked up by name even in `a`, where the section is at hand: when a name occurs twice, what
    // counts is the one a lookup returns.
    tIniSection* inA = iniFindSection(a, section->name);
    tIniSection* inB = iniFindSection(b, section->name);
    if (!inA || !inB) return false;
    for (int32_t j = 1; j <= recordListCount(section->items); ++j) {
      tIniItem* item = nullptr;
      recordListGet(section->items, j, &item);
      const tIniItem* foundA = iniFindItem(inA, a->caseSensitive, item->tag);
      const tIniItem* foundB = iniFindItem(inB, b->caseSensitive, item->tag);
      if (!foundA || !foundB) return false;
      const char* valueA = foundA->value ? foundA->value : "";
      const char* valueB = foundB->value ? foundB->value : "";
      // A missing value and an empty one both compare as "" below, so this test is what tells them
      // apart.
      if ((foundA->value == nullptr) != (foundB->value == nullptr) ||
          std::strcmp(valueA, valueB) != 0)
        return false;
    }
  }
  return true;
}

}  // namespace

tFixStatus documentFixes(const std::string& bytes, const nLsp::tDocumentSettings& settings,
                         tFixTier tier, std::vector<tDocumentFix>& fixes) {
  try {
    fixes.clear();
    // Made before the load, since it gathers its facts through the observer while the loader runs.
    tCheckAccount account(settings.flags, settings.caseSensitive ? 1 : 0);
    const nLsp::tLoadedBytes loaded = nLsp::loadBytes(bytes, settings, account.observer());
    if (loaded.result == iniErrOutOfMemory) return outOfMemory();
    // Bytes that do not load are no failure here: the status is the same as at the normal end,
    // with an empty list.
    if (loaded.result != 0) return {};
    const tLineTable editor(bytes);
    account.reportLineEnds(editor, bytes);
    account.finish(*loaded.document);
    const std::string mainEnd = mainIsCrLf(countLineEnds(editor, bytes)) ? "\r\n" : "\n";
    tFinder finder{account, bytes, tLoaderLines(account, bytes), tLineTable(bytes), mainEnd, fixes};
    for (size_t index = 0; index < account.findings().size(); ++index) {
      const tFinding& finding = account.findings()[index];
      // Marks where this finding's fixes begin. With 2 fixes already listed, a fix from finding 5
      // lands at index 2 and gets finding = 5.
      const size_t before = fixes.size();
      finder.fixesOf(finding, tier, settings.caseSensitive, account.findings());
      for (size_t i = before; i < fixes.size(); ++i) fixes[i].finding = index;
    }
    if (tier == tFixTier::kBringUp) {
      // Only a repair that brings its chassis up on its own is one: the
      // others (a header and its key both missed) stay findings.
      std::vector<tDocumentFix> kept;
      for (tDocumentFix& fix : fixes)
        if (onlyNamedChassisChange(bytes, applyEdits(bytes, fix.edits), settings, {fix.chassis}))
          kept.push_back(std::move(fix));
      fixes = std::move(kept);
    }
    return {};
  } catch (const std::bad_alloc&) {
    // Drops fixes gathered before the shortage, so that a failed call does not leave a partial
    // list.
    fixes.clear();
    return outOfMemory();
  }
}

namespace {

// A load that found no memory says nothing of the rule: the shortage it is.
void throwOnShortage(const nLsp::tLoadedBytes& a, const nLsp::tLoadedBytes& b) {
  // When documentFixes is the caller, its handler turns this into the out-of-memory status; other
  // callers must expect the exception.
  if (a.result == iniErrOutOfMemory || b.result == iniErrOutOfMemory) throw std::bad_alloc();
}

}  // namespace

bool sameLookups(const std::string& before, const std::string& after,
                 const nLsp::tDocumentSettings& settings) {
  const nLsp::tLoadedBytes a = nLsp::loadBytes(before, settings, nullptr);
  const nLsp::tLoadedBytes b = nLsp::loadBytes(after, settings, nullptr);
  throwOnShortage(a, b);
  if (a.result != 0 || b.result != 0) return false;
  // A tag added in `after` passes the first call, as everything in `before` is still found, and
  // fails the second.
  return sameSections(a.document.get(), b.document.get()) &&
         sameSections(b.document.get(), a.document.get());
}

bool onlyNamedChassisChange(const std::string& before, const std::string& after,
                            const nLsp::tDocumentSettings& settings,
                            const std::vector<uint32_t>& named) {
  const nLsp::tLoadedBytes a = nLsp::loadBytes(before, settings, nullptr);
  const nLsp::tLoadedBytes b = nLsp::loadBytes(after, settings, nullptr);
  throwOnShortage(a, b);
  if (a.result != 0 || b.result != 0) return false;
  const tChassisLookup lookupA(*a.document);
  const tChassisLookup lookupB(*b.document);
  // Every chassis either document names, and those named.
  std::vector<uint32_t> chassis(named);
  // Both documents are walked, so a chassis whose section exists on one side only is still
  // compared. Repeated numbers just repeat a comparison.
  for (const tIniDocument* document : {a.document.get(), b.document.get()}) {
    for (int32_t i = 1; i <= recordListCount(document->sections); ++i) {
      tIniSection* section = nullptr;
      recordListGet(document->sections, i, &section);
      uint32_t number = 0;
      if (chassisNumberOf(section->name, number)) chassis.push_back(number);
    }
  }
  // A named chassis is judged by its new outcome alone; any other must keep both status and
  // address. With 7 named, a changed address for 3 refuses the edit even if 7 now sends.
  for (const uint32_t number : chassis) {
    const tChassisOutcome was = lookupA.outcomeOf(number);
    const tChassisOutcome is = lookupB.outcomeOf(number);
    if (std::find(named.begin(), named.end(), number) != named.end()) {
      // White space at an end of the address is the next pass's repair.
      if (!is.sends() || is.address().empty()) return false;
    } else if (was.status != is.status || was.address() != is.address()) {
      return false;
    }
  }
  return true;
}

}  // namespace nFix
}  // namespace nQVIni
