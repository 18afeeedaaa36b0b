// What qvini check finds in a file, taken from the loader's own account of
// one load (ini/iniObserver.h) and, once the load is done, from the document
// it gave: one read of the file, and no parse but the loader's. The findings
// refer to the document, which must outlive the account's use.
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/finding.h"
#include "tools/qvini/check/rules/registry.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/rules/ruleContext.h"
#include "tools/qvini/text/diskOffsets.h"
#include "tools/qvini/text/lineEnds.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {

class tChassisFindings;

// The bytes of a run of NUL bytes, from `from` to one before `to`.
struct tNulRunBytes {
  size_t from;
  size_t to;
};
class tCheckAccount;

// Where the loader's `loaderLine` begins, as an editor counts lines and
// columns; {0, 0} for none. For an account told the file on disk
// (numberOnDisk), `lines` are the disk's.
tEditorPosition editorPosition(const tCheckAccount& account, const nFix::tLineTable& lines,
                               int32_t loaderLine);

class tCheckAccount {
 public:
  // Settings of the document the load goes into.
  tCheckAccount(uint32_t flags, int32_t caseSensitive);
  tCheckAccount(const tCheckAccount&) = delete;
  tCheckAccount& operator=(const tCheckAccount&) = delete;

  // The observer to hand to the load; it refers to this account.
  const tIniObserver* observer() const { return &_observer; }
  // After a successful load into `document`: the findings that the whole
  // document shows. Then every finding, in line order. Memory refused
  // during the load throws std::bad_alloc here.
  void finish(const tIniDocument& document);
  const std::vector<tFinding>& findings() const { return _shared.findings; }
  // What the rules share of the load (rules/ruleContext.h).
  const tRuleContext& shared() const { return _shared; }
  // The rule that reports `kind`, where it is a unit of its own
  // (rules/registry.h); null for a kind the account reports itself.
  const iRule* ruleOf(tFindingId kind) const { return _ruleOf[static_cast<size_t>(kind)]; }
  // What qvini fix needs of a finding: the loader's line of the value that
  // a replaced-item shadows or a repeated-item repeats, and of a
  // merged-section's first header (iniNoLine for the items before any);
  // every header's line, in order.
  int32_t shadowedLine(const tFinding& finding) const;
  int32_t firstHeaderLine(const tFinding& finding) const;
  tNulRunBytes nulRunBytes(const tFinding& finding) const;  // of a nul-run
  const std::vector<int32_t>& headerLines() const { return _shared.headerLines; }
  int32_t lineCount() const { return _shared.lineCount; }
  // After the load and before finish(), the file's line ends as an editor
  // sees them: `counts`, counted once on `lines` over the bytes the loader read.
  void reportLineEnds(const nFix::tLineTable& lines, const nFix::tLineEndCounts& counts);
  // Where the loader's `line` begins in the file; -1 for none (0, or past
  // the lines the loader counted).
  int64_t offsetOfLine(int32_t line) const { return _shared.offsetOfLine(line); }
  // For bytes that stand in for the file on disk without being written
  // there (fix --diff): the findings' positions and the lines their
  // messages name are the disk's, where `disk` says each byte stood. It
  // must outlive the account's use.
  void numberOnDisk(const nFix::tDiskOffsets* disk) { _shared.disk = disk; }
  const nFix::tDiskOffsets* diskOffsets() const { return _shared.disk; }

  // message.cpp: what a finding says, and the section and tag it names.
  // The lines a message names are numbered as `lines` (the file's bytes
  // as an editor counts their lines) numbers them, like the finding's own.
  std::string message(const tFinding& finding, const nFix::tLineTable& lines) const;
  tTextField sectionOf(const tFinding& finding) const;
  tTextField tagOf(const tFinding& finding) const;
  // identity.cpp: what the finding is apart from where it stands (its
  // kind, section, tag and what tells it from others of them), in a few
  // hundred bytes at most, whatever the file holds.
  std::string identity(const tFinding& finding) const;
  // The outcome that a finding about a chassis that sends refers to by
  // position (its `detail`, or a same-address finding's `more`).
  const tChassisOutcome& sentOutcome(uint32_t index) const { return _shared.outcomes[index]; }
  // namedChassis.cpp: the chassis a finding names, for every command and
  // request that goes from a finding to a chassis; false when it names none.
  // A same-address finding names the chassis that sends its address too.
  bool namedChassis(const tFinding& finding, uint32_t& chassis) const;
  // What qvini fix needs of a continuation run: its first and last line and
  // how many items it joined; pieces 0 for an item that is no run.
  struct tRunLines {
    int32_t first = iniNoLine;
    int32_t last = iniNoLine;
    int32_t pieces = 0;
  };
  // The run of a joined-value finding.
  tRunLines runLines(const tFinding& joinedValue) const;
  // Of a joined-repeat finding: the item the lookups find, the run it was
  // joined from, and that of the finding's own item.
  struct tRepeatParts {
    const tIniItem* found;
    tRunLines foundRun;
    tRunLines itemRun;
  };
  tRepeatParts repeatParts(const tFinding& joinedRepeat) const;
  // Whether a near-miss-tag finding is about a continuation piece of the
  // address rather than the address key itself.
  bool meansAPiece(const tFinding& finding) const {
    return finding.kind == tFindingId::kNearMissTag && finding.more != kNoDetail;
  }
  // pieces.cpp: the tag of the piece such a finding means.
  std::string meantPieceTag(const tFinding& finding) const;
  // commentedHeader.cpp: the bring-up repair of a commented-header finding,
  // where one plainly brings its chassis up: the comment mark deleted, the
  // chassis it brings up, and the chassis above that then no longer sends
  // the address under the header (it must still come up).
  struct tHeaderRepair {
    size_t start;  // in the file
    size_t length;
    uint32_t chassis;
    std::vector<uint32_t> moreChassis;
    std::string title;
  };
  bool commentedHeaderRepair(const tFinding& finding, const nFix::tLineTable& lines,
                             tHeaderRepair& repair) const;

 private:
  // It reads the findings and their stores, for the commands that list and
  // compare chassis (chassisFindings.h).
  friend class tChassisFindings;

  struct tFirstValue {
    int32_t line;
    tExcerpt value;
    // Of the whole value, which the excerpt may cut: a later value is the
    // same when its length, hash and first bytes are.
    uint64_t hash;
  };
  // A continuation run, told before its join.
  struct tRun {
    const tIniSection* section;
    const tIniItem* joined;  // the first item, which becomes the joined one
    int32_t firstLine;
    int32_t lastLine;
    int32_t pieces;
    // In _texts: why the run is odd (its base tags, then its numbers), the
    // tags' text ending where the line `oddLine` goes; kNoDetail when it is not.
    uint32_t odd;
    int32_t oddLine;
    int32_t endLine;  // of the item after it, which ends it; iniNoLine for none
    // A run-order finding tells its numbers.
    bool orderTold = false;
  };
  // Continuation pieces that the merge left as they were (adjacent ones of
  // one base tag together), or a tag that plainly means a piece of the
  // address, and what that does to the chassis that reads their section.
  struct tPiece {
    int32_t lastLine;  // of the last of adjacent pieces
    uint32_t run;      // in _runs: the run of the same base tag, or kNoDetail
    uint32_t chassis;  // the chassis that reads the section, or kNoDetail
    uint32_t sent;  // in _shared.outcomes: what that chassis sends; kNoDetail: it records the error
    int32_t number;  // the piece number the loader needs (near-miss-tag)
  };
  // A header that names a chassis's slot-1 section but that the loader
  // does not take: one that follows another on its line, or one without
  // its ']'.
  enum class tHiddenCause : uint8_t { kSecondOnLine, kUnclosed };
  struct tHiddenHeader {
    int32_t line;
    uint32_t chassis;
    uint32_t name;  // in _shared.excerpts
    tHiddenCause cause;
  };
  // What may explain that a chassis the file describes has no slot-1
  // section, for the "did you mean" of its finding.
  enum class tMissingCause : uint8_t {
    kNone,
    kHidden,       // _hidden[at]
    kNearMiss,     // the section `other` is a near miss of its name
    kAddressHere,  // the address stands in `other`, which describes the chassis
    kOutside,      // the address stands before any header, at `line`
    kOtherNumber,  // `other`, chassis 0's slot-1 section, holds an address
  };
  struct tMissing {
    const tIniSection* other;
    int32_t line;
    uint32_t at;
    tMissingCause cause;
  };
  // A UTF-8 byte-order mark within a line, and what the line holds after it.
  struct tStrayBom {
    size_t offset;               // in the line
    const tIniSection* section;  // the current section of its line, or null
    uint32_t name;               // in _shared.excerpts: the header's name or the item's tag
    uint32_t chassis;            // the chassis whose section it hides, or kNoDetail
    int32_t foldedFirst;         // the items outside any section it causes
    int32_t foldedLast;
    int32_t folded;
    int32_t lineClass;    // of the text after it (iniLine...)
    bool atStart;         // it begins the line
    bool asText = false;  // the mark written as text (bom-as-text)
  };
  using tReader = tChassisReader;
  // A tag held twice once runs are joined: the item that the lookups find,
  // and which of the two were joined.
  struct tJoinedRepeat {
    const tIniItem* found;
    bool foundJoined;
    bool itemJoined;
    // In _runs: the runs the two were joined from, or kNoDetail.
    uint32_t foundRun = kNoDetail;
    uint32_t itemRun = kNoDetail;
  };

  // A chassis's slot-1 header that the loader does not see: made a
  // comment, or joined to the end of the line before. The items after it,
  // up to the next header the loader sees, fall into the section before it
  // or into none.
  enum class tUnseenCause : uint8_t { kCommented, kJoined };
  struct tUnseenHeader {
    int32_t line;
    uint32_t chassis;  // whose slot-1 section it names
    tUnseenCause cause;
    const tIniSection* section;  // the current section of its line, or null
    size_t mark;                 // in the line: where the comment mark or the header begins
    size_t bracket;              // in the line: its '['
    uint32_t name;               // in _shared.excerpts, as written
    const char* markText;        // the comment mark, or null
    int32_t firstItem = iniNoLine;
    int32_t lastItem = iniNoLine;
    int32_t items = 0;
    int32_t addressLine = iniNoLine;  // the first address item after it
    // The bad line that its own line is, and its text in _shared.excerpts.
    int32_t badReason = 0;
    uint32_t badText = kNoDetail;
    // Once loaded: the chassis that reads `section` and what it sends
    // (tReader), and whether `chassis` reads a section of its own.
    uint32_t reader = kNoDetail;
    uint32_t sent = kNoDetail;
    bool hasSection = false;
  };

  // The loader is C code that an exception must not cross: each callback
  // runs through this guard, which keeps a shortage for finish to rethrow
  // and lets the rest of the load pass untold.
  template <auto kCallback>
  struct tGuard;

  static void onLine(void* context, int32_t line, const char* text, int32_t lineEnd,
                     int64_t offset);
  static void onSection(void* context, int32_t line, const char* name, const tIniSection* section,
                        int32_t continued, int32_t earlierLine);
  static void onItem(void* context, int32_t line, const tIniSection* section, const tIniItem* item);
  static void onReplaced(void* context, int32_t line, const tIniSection* section, const char* tag,
                         const tIniItem* item, int32_t earlierLine, const char* earlierValue);
  // An item's tag as written on a line: the item's own text while the item
  // keeps it, else a copy of its first bytes.
  uint32_t keepTag(const char* tag, const tIniItem* item);
  // Before a run's join releases or renames the items: the tags kept as
  // theirs are copied.
  void release(const tIniItem* item, bool released);
  static void onDropped(void* context, int32_t line, const tIniSection* section, const char* tag);
  static void onOutside(void* context, int32_t line, const char* tag, const char* value);
  static void onBadLine(void* context, int32_t line, const tIniSection* section, const char* text,
                        int32_t reason);
  static void onRun(void* context, const tIniSection* section, int32_t first, int32_t last);

  // Why a run is odd, as two texts (either may be empty): its base tags
  // differ, said up to where the line of the first other one goes, and
  // its numbers go out of order.
  struct tOddness {
    std::string tags;
    int32_t tagsLine;
    std::string numbers;
  };
  tOddness oddness(const tIniSection* section, int32_t first, int32_t last) const;
  std::string oddText(const tRun& run, const nFix::tLineTable& lines) const;
  // A loader's line as the messages number it.
  std::string lineText(const nFix::tLineTable& lines, int32_t line) const;
  std::string lineSpanText(const nFix::tLineTable& lines, int32_t first, int32_t last) const;
  void reportRuns();
  // repeats.cpp: tags that a section holds twice once runs are joined.
  void reportJoinedRepeats(const tIniDocument& document);
  tRunLines linesOfRun(uint32_t run) const;
  // chassis.cpp: what initialization makes of the chassis sections; the
  // rules of their own finish there, once the chassis's outcomes are known.
  void reportChassis(const tIniDocument& document);
  void reportOutcome(const tChassisOutcome& outcome);
  // pieces.cpp: continuation pieces that no run took in, and tags that
  // plainly mean a piece of the address.
  void reportPieces(const tIniDocument& document,
                    const std::unordered_map<const tIniSection*, tReader>& readers);
  std::string pieceMessage(const tFinding& finding, const nFix::tLineTable& lines) const;
  // strayBom.cpp: byte-order marks within the file.
  void noteStrayBom(int32_t line, const char* text);
  void reportStrayBoms(const tChassisLookup& lookup,
                       const std::unordered_map<const tIniSection*, tReader>& readers);
  std::string strayBomMessage(const tFinding& finding, const nFix::tLineTable& lines) const;
  // nulRun.cpp: NUL bytes in a row, told once and not as UTF-16.
  void noteNul(int32_t line, const char* text, int32_t lineEnd, int64_t offset, uint32_t kept);
  void foldNulRuns();
  std::string nulRunMessage(const tFinding& finding) const;
  // utf16Tail.cpp: UTF-16 text after single-byte text.
  void noteUtf16Tail(int32_t line, const char* text, int32_t lineEnd);
  bool foldUtf16Tail();  // true where there is one
  void reportUtf16Tail(const tChassisLookup& lookup);
  std::string utf16TailMessage() const;
  // missingSlot.cpp: chassis that the file describes without their slot-1 section.
  void noteHeaderLine(int32_t line, const char* text);
  void noteSecondHeader(int32_t line);
  void noteUnclosedHeader(int32_t line, const char* text);
  // commentedHeader.cpp: chassis headers made a comment, and what a
  // replaced-item finding after one says of the two chassis ("" for none).
  void noteCommentedHeader(int32_t line, const char* text);
  std::string commentedHeaderText(const tFinding& replaced, int32_t earlierLine,
                                  const nFix::tLineTable& lines) const;
  // joinedHeader.cpp: chassis headers at the end of another line.
  void noteJoinedHeader(int32_t line, const char* text);
  // unseenHeader.cpp: a header that the loader does not see, the items
  // after it (true: one outside any section, which the header's finding
  // tells), the bad line that its own line may be (true: kept, and told
  // only where the header is no finding), and what the header costs.
  bool slotOneName(const char* name, uint32_t& chassis) const;
  void noteUnseenHeader(const tUnseenHeader& header);
  bool noteUnseenItem(int32_t line, const char* tag, bool outside);
  bool deferBadLine(int32_t line, const char* text, int32_t reason);
  void noteUnseenSection();
  void reportUnseenHeaders(const tChassisLookup& lookup,
                           const std::unordered_map<const tIniSection*, tReader>& readers);
  std::string unseenHeaderMessage(const tFinding& finding, const nFix::tLineTable& lines) const;
  // runOrder.cpp: the address runs of chassis joined out of order or
  // counted from 0.
  void reportRunOrder(const std::unordered_map<const tIniSection*, tReader>& readers);
  std::string runOrderMessage(const tFinding& finding, const nFix::tLineTable& lines) const;
  void reportMissingSlots(const tIniDocument& document, const tChassisLookup& lookup);
  std::string missingSlotMessage(const tFinding& finding, const nFix::tLineTable& lines) const;
  std::string outcomeText(const tPiece& piece) const;
  bool looksLikeUtf16() const;
  void add(tFinding finding);
  uint32_t keep(const char* text, const char* kept = nullptr);

  // message.cpp, by kind.
  std::string badLineMessage(const tFinding& finding) const;
  std::string runMessage(const tFinding& finding, const nFix::tLineTable& lines) const;
  std::string joinedRepeatMessage(const tFinding& finding, const nFix::tLineTable& lines) const;

  tIniObserver _observer;
  // What the rules share: the settings, the line offsets, the excerpts,
  // the chassis outcomes and the findings.
  tRuleContext _shared;
  std::vector<std::unique_ptr<iRule>> _rules;  // in the order they finish
  std::array<iRule*, static_cast<size_t>(kLastFindingId) + 1> _ruleOf{};
  // The small ones together, so that the account wastes no room between them.
  // The line of the text after a line's first ']' (below).
  int32_t _afterBracketLine = iniNoLine;
  uint32_t _openUnseen = kNoDetail;  // the last unseen header, until a header the loader sees
  // The line whose bad-line finding a mark explains, and the mark whose
  // hidden header the items outside any section follow.
  int32_t _bomLine = iniNoLine;
  uint32_t _bomFolding = kNoDetail;
  // The lines that a NUL ended, and those of them that look like a UTF-16
  // file's; each stops at the largest count.
  int32_t _nulLines = 0;
  int32_t _utf16Lines = 0;
  bool _outOfMemory = false;  // a callback found no memory
  bool _offsetsLost = false;  // memory for the line offsets was refused
  // The stores the findings refer to.
  std::vector<std::string> _texts;
  // The first value of each item set again, and the items' own tags that
  // excerpts refer to.
  std::vector<tFirstValue> _firstValues;
  std::unordered_map<const tIniItem*, uint32_t> _firstValueOf;
  std::vector<tRun> _runs;
  std::vector<tJoinedRepeat> _repeats;
  std::vector<tPiece> _pieces;
  // The text after a line's first ']', while the line may be a header; the
  // headers that the loader did not take; the chassis findings' causes.
  std::string _afterBracket;
  std::vector<tHiddenHeader> _hidden;
  std::vector<tStrayBom> _strayBoms;
  std::vector<tUnseenHeader> _unseenHeaders;    // in line order
  std::unordered_set<uint32_t> _unseenChassis;  // without a section: no missing-slot1 then
  // An address run out of order or counted from 0: its run in _runs, and
  // the item numbered 0 before it (iniNoLine for none).
  struct tRunOrder {
    uint32_t run;
    int32_t zeroLine;
    uint32_t zeroTag;  // in _shared.excerpts
    uint32_t sent;     // in _shared.outcomes
  };
  std::vector<tRunOrder> _runOrders;
  std::vector<tMissing> _missing;
  struct tNulRun {
    int32_t firstLine;  // the loader's lines that its NULs end
    int32_t lastLine;
    int64_t from;  // its bytes
    int64_t to;
    uint32_t before;         // the excerpt of the text before it on its line
    bool textAfter = false;  // text follows it on its line
    bool atEnd = false;      // nothing follows it
  };
  tNulRun _openNulRun = {iniNoLine, iniNoLine, -2, -2, kNoDetail};  // the latest NUL's
  std::vector<tNulRun> _nulRuns;                                    // of two NULs or more
  struct tUtf16Tail {
    int32_t first = iniNoLine;  // the loader's first line of it
    uint32_t characters = 0;
    int32_t utf16Lines = 0;        // of those looksLikeUtf16() counts
    std::string text;              // its characters and line ends
    uint32_t chassis = kNoDetail;  // whose header it holds
    std::string header;
  };
  tUtf16Tail _utf16Tail;  // the latest lines that may be one
};

}  // namespace nQVIni
