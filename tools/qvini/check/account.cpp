/*
 * Gathers findings while the loader reads a file, then completes them from the finished document.
 * The loader calls the static functions in _observer with the account as context; they add
 * findings, keep notes for later calls and pass events on to the rules, which work on the same
 * _shared state. What a join would destroy is recorded in onRun, before the join. finish() has to
 * come after the load: it reports refused memory, settles whether the file looks like UTF-16,
 * turns the recorded runs into findings and sorts them all by line.
 */
#include "tools/qvini/check/account.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <utility>

#include "ini/ini.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

// A run's numbers are listed up to this many in a message.
constexpr int32_t kListedNumbers = 8;
// A file looks like UTF-16 without a byte-order mark when at least this many
// of its lines, and nine in ten of them, are what the loader makes of
// UTF-16 text: at most one character, ended by a NUL.
constexpr int32_t kUtf16Lines = 2;

tCheckAccount& accountOf(void* context) { return *static_cast<tCheckAccount*>(context); }

uint64_t hashOf(const char* text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // The cast keeps a byte above 127 from being sign-extended where char is signed: 0xE9 would
  // otherwise flip the upper 56 bits of the hash as well.
  for (const char* p = text; *p; ++p)
    hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
  return hash;
}

// Whether `value` is the first value kept for its item.
bool isSame(const char* value, const tExcerpt& first, uint64_t firstHash) {
  // The excerpt may hold just the start of the first value, so the hash stands for the bytes after
  // it. The length is compared first, which also keeps memcmp within `value`, as the head is no
  // longer than the whole.
  const size_t length = std::strlen(value);
  return length == first.length && hashOf(value) == firstHash &&
         std::memcmp(value, first.head.data(), first.head.size()) == 0;
}

}  // namespace

// Wraps a callback for the observer's table, with the argument types taken from the callback
// itself. The first refused allocation sets _outOfMemory and each later call returns at once, so
// no callback works on notes left half made; finish() then throws. An exception of another type
// ends the program, as call() is noexcept.
template <class... tArguments, void (*kCallback)(void*, tArguments...)>
struct tCheckAccount::tGuard<kCallback> {
  static void call(void* context, tArguments... arguments) noexcept {
    tCheckAccount& account = accountOf(context);
    if (account._outOfMemory) return;
    try {
      kCallback(context, arguments...);
    } catch (const std::bad_alloc&) {
      account._outOfMemory = true;
    }
  }
};

// The observer holds `this` as its context, so the account has to stay at one address for as long
// as the loader may call it.
tCheckAccount::tCheckAccount(uint32_t flags, int32_t caseSensitive)
    : _observer{this,
                &tGuard<&onLine>::call,
                &tGuard<&onSection>::call,
                &tGuard<&onItem>::call,
                &tGuard<&onReplaced>::call,
                &tGuard<&onDropped>::call,
                &tGuard<&onOutside>::call,
                &tGuard<&onBadLine>::call,
                &tGuard<&onRun>::call},
      _shared(flags, caseSensitive),
      _rules(makeRules()) {
  // Indexes the rules by the kind of finding they report; if two claimed a kind, the later one in
  // _rules would hold it.
  for (const std::unique_ptr<iRule>& rule : _rules)
    for (size_t kind = 0; kind < _ruleOf.size(); ++kind)
      if (rule->reports(static_cast<tFindingId>(kind))) _ruleOf[kind] = rule.get();
}

// Stands apart from the callbacks because the line table and the counts are made after the load.
void tCheckAccount::reportLineEnds(const nFix::tLineTable& lines,
                                   const nFix::tLineEndCounts& counts) {
  for (const std::unique_ptr<iRule>& rule : _rules) rule->onLineTable(_shared, lines, counts);
}

uint32_t tCheckAccount::keep(const char* text, const char* kept) {
  return _shared.keep(text, kept);
}

uint32_t tCheckAccount::keepTag(const char* tag, const tIniItem* item) {
  return _shared.keepTag(tag, item);
}

// `released` tells whether the item itself goes. The first item of a joined run lives on, so just
// its tags are let go and its first value stays on record.
void tCheckAccount::release(const tIniItem* item, bool released) {
  _shared.releaseTags(item);
  // Another item may come to stand at the same address.
  if (released) _firstValueOf.erase(item);
}

tEditorPosition editorPosition(const tCheckAccount& account, const nFix::tLineTable& lines,
                               int32_t loaderLine) {
  return account.shared().editorPosition(lines, loaderLine);
}

std::string tCheckAccount::lineText(const nFix::tLineTable& lines, int32_t line) const {
  return _shared.lineText(lines, line);
}

std::string tCheckAccount::lineSpanText(const nFix::tLineTable& lines, int32_t first,
                                        int32_t last) const {
  return lineSpan(editorPosition(*this, lines, first).line,
                  editorPosition(*this, lines, last).line);
}

// `extra` is the index into _firstValues that onReplaced stored, which holds for these two kinds
// of finding. The line returned is in the loader's numbering.
int32_t tCheckAccount::shadowedLine(const tFinding& finding) const {
  assert(finding.kind == tId::kReplacedItem || finding.kind == tId::kRepeatedItem);
  return _firstValues[finding.extra].line;
}

// onSection enters the section when its header comes again, before a rule hears of it; at() throws
// for a section that was not continued.
int32_t tCheckAccount::firstHeaderLine(const tFinding& finding) const {
  assert(finding.kind == tId::kMergedSection);
  return _shared.firstHeaderLine.at(finding.section);
}

void tCheckAccount::onLine(void* context, int32_t line, const char* text, int32_t lineEnd,
                           int64_t offset) {
  tCheckAccount& account = accountOf(context);
  countOneMore(account._shared.lineCount);
  // Past the largest count the lines share the last number, and its place.
  // Memory refused here may not unwind through the loader: finish() says so.
  if (account._shared.lineOffsets.size() < static_cast<size_t>(line) && !account._offsetsLost) {
    try {
      account._shared.lineOffsets.push_back(offset);
    } catch (const std::bad_alloc&) {
      account._offsetsLost = true;
    }
  }
  account.noteHeaderLine(line, text);
  account.noteCommentedHeader(line, text);
  account.noteJoinedHeader(line, text);
  for (const std::unique_ptr<iRule>& rule : account._rules)
    rule->onLine(account._shared, line, text, lineEnd, offset);
  account.noteStrayBom(line, text);
  account.noteUtf16Tail(line, text, lineEnd);
  // `lineEnd` is the character that ended the text. What follows this branch is for lines cut off
  // by a NUL.
  if (lineEnd != '\0') {
    account.noteNul(line, text, lineEnd, offset, kNoDetail);
    return;
  }
  countOneMore(account._nulLines);
  // In little-endian UTF-16 an "A" is the byte 0x41 and a NUL, so the loader sees a line of one
  // character ended by a NUL; looksLikeUtf16 weighs this count.
  if (std::strlen(text) <= 1) countOneMore(account._utf16Lines);
  const uint32_t kept = account.keep(text);
  account.add({line, tId::kNulByte, kept});
  account.noteNul(line, text, lineEnd, offset, kept);
}

void tCheckAccount::onSection(void* context, int32_t line, const char* name,
                              const tIniSection* section, int32_t continued, int32_t earlierLine) {
  tCheckAccount& account = accountOf(context);
  if (!account._offsetsLost) {
    try {
      account._shared.headerLines.push_back(line);
    } catch (const std::bad_alloc&) {
      account._offsetsLost = true;
    }
  }
  account.noteSecondHeader(line);
  account.noteUnseenSection();
  account._shared.currentSection = section;
  // A header was read, so the items after it have a section again and onOutside stops folding them
  // into the stray mark.
  account._bomFolding = kNoDetail;
  // The first repeat finds the section at the line of its first header.
  if (continued) account._shared.firstHeaderLine.try_emplace(section, earlierLine);
  for (const std::unique_ptr<iRule>& rule : account._rules)
    rule->onSection(account._shared, line, name, section, continued, earlierLine);
}

void tCheckAccount::onItem(void* context, int32_t line, const tIniSection* section,
                           const tIniItem* item) {
  tCheckAccount& account = accountOf(context);
  account.noteUnseenItem(line, item->tag, false);
  // The null tag tells a rule that the item is new; onReplaced passes the tag as written on the
  // later line.
  for (const std::unique_ptr<iRule>& rule : account._rules)
    rule->onItem(account._shared, line, section, nullptr, item);
}

void tCheckAccount::onReplaced(void* context, int32_t line, const tIniSection* section,
                               const char* tag, const tIniItem* item, int32_t earlierLine,
                               const char* earlierValue) {
  tCheckAccount& account = accountOf(context);
  account.noteUnseenItem(line, tag, false);
  const auto first =
      account._firstValueOf.try_emplace(item, static_cast<uint32_t>(account._firstValues.size()));
  if (first.second)
    account._firstValues.push_back({earlierLine, excerptOf(earlierValue), hashOf(earlierValue)});
  const tFirstValue& firstValue = account._firstValues[first.first->second];
  // The profile functions read the first value; the same one again changes nothing.
  const bool same = item->value && isSame(item->value, firstValue.value, firstValue.hash);
  // The value as it is now: a later line may set it again.
  const uint32_t written = account.keepTag(tag, item);
  account.add({line, same ? tId::kRepeatedItem : tId::kReplacedItem, written,
               account.keep(item->value), section, nullptr, first.first->second});
  for (const std::unique_ptr<iRule>& rule : account._rules)
    rule->onItem(account._shared, line, section, tag, item);
}

void tCheckAccount::onDropped(void* context, int32_t line, const tIniSection* section,
                              const char* tag) {
  tCheckAccount& account = accountOf(context);
  for (const std::unique_ptr<iRule>& rule : account._rules)
    rule->onDropped(account._shared, line, section, tag);
}

void tCheckAccount::onOutside(void* context, int32_t line, const char* tag, const char*) {
  tCheckAccount& account = accountOf(context);
  if (account._bomFolding != kNoDetail) {
    // Outside only because a mark hid the header before it.
    tStrayBom& bom = account._strayBoms[account._bomFolding];
    if (bom.folded == 0) bom.foldedFirst = line;
    bom.foldedLast = line;
    countOneMore(bom.folded);
    return;
  }
  if (account.noteUnseenItem(line, tag, true)) return;
  account.add({line, tId::kOutsideSection, account.keep(tag)});
}

void tCheckAccount::onBadLine(void* context, int32_t line, const tIniSection* section,
                              const char* text, int32_t reason) {
  tCheckAccount& account = accountOf(context);
  if (reason == iniBadLineBlank || line == account._bomLine || line == account._shared.markerLine)
    return;
  // A true result means the line was taken over for later, so no finding is added here.
  if (account.deferBadLine(line, text, reason)) return;
  if (reason == iniBadLineUnclosedHeader) account.noteUnclosedHeader(line, text);
  account.add({line, tId::kBadLine, account.keep(text), static_cast<uint32_t>(reason), section});
}

// Runs before the loader joins the items from `first` to `last`, while their tags, numbers and
// lines can still be read.
void tCheckAccount::onRun(void* context, const tIniSection* section, int32_t first, int32_t last) {
  tCheckAccount& account = accountOf(context);
  const tIniItem* head = iniItemAt(section->items, first);
  // The join gives the first item a new tag and releases the others: why
  // the run is odd is said now.
  for (int32_t position = first; position <= last; ++position)
    account.release(iniItemAt(section->items, position), position > first);
  tOddness odd = account.oddness(section, first, last);
  uint32_t oddText = kNoDetail;
  if (!odd.tags.empty() || !odd.numbers.empty()) {
    // The two texts go in as a pair even when one is empty, because oddText reads the second at
    // the index after the first. With five texts held they land at 5 and 6, and 7 - 2 gives 5.
    account._texts.push_back(std::move(odd.tags));
    account._texts.push_back(std::move(odd.numbers));
    oddText = static_cast<uint32_t>(account._texts.size() - 2);
  }
  // Positions count from 1, so a `last` equal to the count is the final item and no item follows
  // the run.
  const tIniItem* end =
      last < recordListCount(section->items) ? iniItemAt(section->items, last + 1) : nullptr;
  account._runs.push_back({section, head, head->line, iniItemAt(section->items, last)->line,
                           last - first + 1, oddText, odd.tagsLine, end ? end->line : iniNoLine});
}

// Compares a run with what a plain one would be: the same base tag throughout and the numbers 1,
// 2, 3 in order. Tags numbered 1, 3, 2 give "1, 3, 2 instead of 1, 2, 3". An empty text means that
// respect is not odd.
tCheckAccount::tOddness tCheckAccount::oddness(const tIniSection* section, int32_t first,
                                               int32_t last) const {
  const tIniItem* head = iniItemAt(section->items, first);
  // The result is used as the length of the tag without its number suffix, which makes the base
  // tag.
  const int32_t headLength = iniParseLineSuffix(head->tag, nullptr, nullptr, nullptr, 0);
  const std::string headBase(head->tag, static_cast<size_t>(headLength));
  std::string numbers;
  std::string expected;
  bool ordered = true;
  std::string otherBase;
  int32_t otherLine = iniNoLine;
  for (int32_t position = first; position <= last; ++position) {
    const tIniItem* item = iniItemAt(section->items, position);
    int32_t number = 0;
    const int32_t length = iniParseLineSuffix(item->tag, nullptr, &number, nullptr, 0);
    const int32_t piece = position - first + 1;
    if (number != piece) ordered = false;
    // Pieces 1 to 8 are listed, piece 9 adds the one ", ..." and later pieces add nothing, so a
    // long run keeps the message short.
    if (piece <= kListedNumbers) {
      numbers += (piece > 1 ? ", " : "") + std::to_string(number);
      expected += (piece > 1 ? ", " : "") + std::to_string(piece);
    } else if (piece == kListedNumbers + 1) {
      numbers += ", ...";
      expected += ", ...";
    }
    // The first base tag that differs is enough for the message, so the comparison stops once its
    // line is set.
    if (otherLine == iniNoLine) {
      const std::string base(item->tag, static_cast<size_t>(length));
      if (iniCompareNames(_shared.caseSensitive, base.c_str(), headBase.c_str()) != 0) {
        otherBase = base;
        otherLine = item->line;
      }
    }
  }
  tOddness odd{std::string(), otherLine, std::string()};
  // The text ends open at "at line ", as the editor's number needs the line table, which is not
  // there during the load; oddText adds the number and the closing bracket.
  if (otherLine != iniNoLine)
    odd.tags = "its base tags differ (" + shownText(headBase) + ", then " + shownText(otherBase) +
               " at line ";
  if (!ordered) odd.numbers = numbers + " instead of " + expected;
  return odd;
}

std::string tCheckAccount::oddText(const tRun& run, const nFix::tLineTable& lines) const {
  const std::string& tags = _texts[run.odd];
  const std::string& numbers = _texts[run.odd + 1];
  std::string odd = tags.empty() ? std::string() : tags + lineText(lines, run.oddLine) + ")";
  // A run-order finding tells the numbers of a chassis's address.
  if (!numbers.empty() && !run.orderTold)
    odd += (odd.empty() ? "its numbers go " : " and its numbers go ") + numbers;
  return odd;
}

// These findings carry the run's index in _runs in place of a kept text, so _runs must keep its
// order from here on. The odd run is added before the joined value, and the stable sort in
// finish() leaves it first on their shared line.
void tCheckAccount::reportRuns() {
  for (size_t r = 0; r < _runs.size(); ++r) {
    const tRun& run = _runs[r];
    const uint32_t index = static_cast<uint32_t>(r);
    if (run.odd != kNoDetail)
      add({run.firstLine, tId::kOddRun, index, kNoDetail, run.section, run.joined});
    add({run.firstLine, tId::kJoinedValue, index, kNoDetail, run.section, run.joined});
  }
}

bool tCheckAccount::looksLikeUtf16() const {
  // A run of NULs (a zero-filled tail) is no text, of UTF-16 or another.
  int64_t lines = _shared.lineCount;
  for (const tNulRun& run : _nulRuns) lines -= run.lastLine - run.firstLine + 1;
  // Nine in ten without division: of 20 lines, 18 pass with 180 >= 180 and 17 fail with 170. The
  // 64-bit product cannot overflow on a large line count.
  return _utf16Lines >= kUtf16Lines && static_cast<int64_t>(_utf16Lines) * 10 >= lines * 9;
}

void tCheckAccount::finish(const tIniDocument& document) {
  // The callbacks could not throw through the loader, so a refusal during the load surfaces here,
  // before incomplete notes are read.
  if (_outOfMemory || _offsetsLost) throw std::bad_alloc();
  foldNulRuns();
  if (!foldUtf16Tail() && looksLikeUtf16()) {
    // Every other finding would be about the NULs between its characters.
    _shared.findings.clear();
    // Findings refer to excerpts by index, so both lists are emptied together.
    _shared.excerpts.clear();
    add({1, tId::kUtf16NoBom});
  } else {
    reportRuns();
    reportJoinedRepeats(document);
    reportChassis(document);
  }
  // The findings just added come after those of the load, whatever their lines. A stable sort puts
  // them in place and keeps the order of adding among findings on one line.
  std::stable_sort(_shared.findings.begin(), _shared.findings.end(),
                   [](const tFinding& a, const tFinding& b) { return a.line < b.line; });
}

void tCheckAccount::add(tFinding finding) { _shared.add(finding); }

}  // namespace nQVIni
