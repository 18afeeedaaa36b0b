/*
 * Turns the loader's callbacks during one load into findings, each with a line, a severity, a kind
 * and a message. The constructor fills an observer whose context is the account itself; the static
 * callbacks get the account back from it and either add findings at once or keep counts and
 * continuation runs for later. finish must come after the load, once the runs are joined and their
 * values whole. It then reports on runs, repeats and chassis, or on suspected UTF-16 alone, and
 * sorts the findings by line.
 */
#include "tools/qvini/checkAccount.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ini/ini.h"

namespace nQVIni {

namespace {

// A run's numbers are listed up to this many in a message.
constexpr int32_t kListedNumbers = 8;
// A file looks like UTF-16 without a byte-order mark when at least this many
// of its lines, and nine in ten of them, are what the loader makes of
// UTF-16 text: at most one character, ended by a NUL.
constexpr int32_t kUtf16Lines = 2;

// The cast holds because the constructor puts `this` into the observer as its context; a load
// given another context would break every callback.
tCheckAccount& accountOf(void* context) { return *static_cast<tCheckAccount*>(context); }

// Null while no section is open; add then leaves the finding's section unset.
const char* nameOf(const tIniSection* section) { return section ? section->name : nullptr; }

std::string lineSpan(int32_t first, int32_t last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

// The observer is filled by position, so the callbacks must stand in the order in which
// tIniObserver declares them. It keeps the address of this account, which therefore has to stay in
// place and outlive the load.
tCheckAccount::tCheckAccount(uint32_t flags, int32_t caseSensitive)
    : _observer{this,       &onLine,    &onSection, &onItem, &onReplaced,
                &onDropped, &onOutside, &onBadLine, &onRun},
      _flags(flags),
      _caseSensitive(caseSensitive) {}

// Counts every line, but reports only those ended by a NUL; lineEnd is the character that ended
// the line.
void tCheckAccount::onLine(void* context, int32_t line, const char* text, int32_t lineEnd) {
  tCheckAccount& account = accountOf(context);
  ++account._lines;
  if (lineEnd != '\0') return;
  ++account._nulLines;
  // In little-endian UTF-16 "[A]" is the bytes '[' 0 'A' 0 ']' 0, which arrive as three lines of
  // one character, each ended by a NUL. looksLikeUtf16 weighs this count against all lines.
  if (std::strlen(text) <= 1) ++account._utf16Lines;
  account.add(line, tSeverity::kWarning, "nul-byte", nullptr, nullptr,
              "a NUL byte ends the line: the loader keeps " + shownText(text) +
                  " of it and reads the rest as the next line, so from here on its line "
                  "numbers count one more than an editor shows");
}

void tCheckAccount::onSection(void* context, int32_t line, const char* name,
                              const tIniSection* section, int32_t continued, int32_t earlierLine) {
  tCheckAccount& account = accountOf(context);
  // A header that opens a new section needs no finding and leaves no entry in the map.
  if (!continued) return;
  // The first repeat finds the section at the line of its first header.
  const int32_t first = account._firstHeaderLine.try_emplace(section, earlierLine).first->second;
  // iniNoLine means that items, not a header, began the section, so there is no header line to
  // name.
  const std::string earlier = first != iniNoLine
                                  ? "the section of line " + std::to_string(first)
                                  : "the section of the items before the first header";
  account.add(line, tSeverity::kWarning, "merged-section", section->name, nullptr,
              "the header " + shownText(name) + " repeats " + earlier +
                  "; the loader joins its items to that section, while Windows' profile "
                  "functions see only the first");
}

void tCheckAccount::onItem(void* context, int32_t line, const tIniSection* section,
                           const tIniItem* item) {
  accountOf(context).checkQuotes(line, section, item->tag, item);
}

void tCheckAccount::onReplaced(void* context, int32_t line, const tIniSection* section,
                               const char* tag, const tIniItem* item, int32_t earlierLine,
                               const char* earlierValue) {
  tCheckAccount& account = accountOf(context);
  const tFirstValue& first =
      account._firstValue
          .try_emplace(item, tFirstValue{earlierLine, earlierValue ? earlierValue : ""})
          .first->second;
  account.add(line, tSeverity::kWarning, "replaced-item", section->name, tag,
              shownText(tag) + " is set again: the loader keeps " +
                  shownText(item->value ? item->value : "") + " from line " + std::to_string(line) +
                  ", Windows' profile functions read " + shownText(first.value) + " from line " +
                  std::to_string(first.line));
  account.checkQuotes(line, section, tag, item);
}

void tCheckAccount::onDropped(void* context, int32_t line, const tIniSection* section,
                              const char* tag) {
  accountOf(context).add(line, tSeverity::kWarning, "dropped-item", nameOf(section), tag,
                         shownText(tag) +
                             " has nothing after its separator: the loader does not store the "
                             "item (flag 1 would keep it with an empty value)");
}

void tCheckAccount::onOutside(void* context, int32_t line, const char* tag, const char*) {
  accountOf(context).add(
      line, tSeverity::kWarning, "outside-section", nullptr, tag,
      shownText(tag) + " comes before the first section header: the loader ignores it");
}

// Words the loader's reason for skipping a line. A broken header gets a further clause, because
// the items below it land in the section still open, or in none.
void tCheckAccount::onBadLine(void* context, int32_t line, const tIniSection* section,
                              const char* text, int32_t reason) {
  tCheckAccount& account = accountOf(context);
  // Blank lines reach this callback too, but are no mistake worth a finding.
  if (reason == iniBadLineBlank) return;
  const bool extended = (account._flags & iniFlagExtendedSyntax) != 0;
  std::string why;
  bool header = false;
  switch (reason) {
    case iniBadLineNoSeparator:
      why = extended ? "no '=', ':' or ':=' separates a tag from a value"
                     : "no '=' separates a tag from a value";
      break;
    case iniBadLineEmptyTag:
      why = "no tag stands before the separator";
      break;
    case iniBadLineUnclosedHeader:
      why = "the header has no ']'";
      header = true;
      break;
    default:
      why = "the header names no section";
      header = true;
      break;
  }
  std::string message = shownText(text) + ": " + why + "; the loader skips the line";
  if (header && section)
    message += ", and the items after it go on in the section " + shownText(section->name);
  else if (header)
    message += ", and the items after it belong to no section";
  account.add(line, tSeverity::kWarning, "bad-line", nameOf(section), nullptr, std::move(message));
}

// Takes line numbers, piece count and oddness now, while the run's items still stand apart; after
// the join only the first is left to ask. Both ends count, so positions 3 to 5 make three pieces.
// The joined value is not complete yet, so only the item's pointer is kept for reportRuns.
void tCheckAccount::onRun(void* context, const tIniSection* section, int32_t first, int32_t last) {
  tCheckAccount& account = accountOf(context);
  const tIniItem* head = iniItemAt(section->items, first);
  account._runs.push_back({section, head, head->line, iniItemAt(section->items, last)->line,
                           last - first + 1, account.oddness(section, first, last)});
}

void tCheckAccount::checkQuotes(int32_t line, const tIniSection* section, const char* tag,
                                const tIniItem* item) {
  // A value the loader left as it was, in single quotes that flag 4 would strip.
  if ((_flags & iniFlagStripSingleQuotes) || item->quote != 0 || !item->value) return;
  // At least two characters are needed, so that a lone quote does not pass as both the opening and
  // the closing one; '' is an empty quoted value and is reported.
  const size_t length = std::strlen(item->value);
  if (length < 2 || item->value[0] != '\'' || item->value[length - 1] != '\'') return;
  add(line, tSeverity::kWarning, "kept-quotes", section->name, tag,
      "the value " + shownText(item->value) +
          " keeps its single quotes, which Windows' profile functions strip (flag 4 strips "
          "them too)");
}

// Compares each tag's number with its place in the run and its base with the first tag's. Numbers
// 1, 3 give "its numbers go 1, 3 instead of 1, 2". An empty result means that the run is regular.
std::string tCheckAccount::oddness(const tIniSection* section, int32_t first, int32_t last) const {
  const tIniItem* head = iniItemAt(section->items, first);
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
    // Both lists grow together, so they can be compared side by side; the ninth piece adds one
    // ellipsis and later ones add nothing.
    if (piece <= kListedNumbers) {
      numbers += (piece > 1 ? ", " : "") + std::to_string(number);
      expected += (piece > 1 ? ", " : "") + std::to_string(piece);
    } else if (piece == kListedNumbers + 1) {
      numbers += ", ...";
      expected += ", ...";
    }
    // Only the first differing base is told, and the comparison follows the document's case
    // setting, so Path and path differ only when case counts.
    if (otherLine == iniNoLine) {
      const std::string base(item->tag, static_cast<size_t>(length));
      if (iniCompareNames(_caseSensitive, base.c_str(), headBase.c_str()) != 0) {
        otherBase = base;
        otherLine = item->line;
      }
    }
  }
  std::string odd;
  if (otherLine != iniNoLine)
    odd = "its base tags differ (" + shownText(headBase) + ", then " + shownText(otherBase) +
          " at line " + std::to_string(otherLine) + ")";
  if (!ordered)
    odd += (odd.empty() ? "its numbers go " : " and its numbers go ") + numbers + " instead of " +
           expected;
  return odd;
}

// Must run after the join, since it reads the whole value from the joined item. Each run gets a
// note showing that value; an odd one gets a warning before it, and both stand at the run's first
// line.
void tCheckAccount::reportRuns() {
  for (const tRun& run : _runs) {
    // The first item of the run is the joined one now.
    const tIniItem* joined = run.joined;
    const std::string span = lineSpan(run.firstLine, run.lastLine);
    if (!run.odd.empty())
      add(run.firstLine, tSeverity::kWarning, "odd-run", run.section->name, joined->tag,
          "the continuation run of " + span + " is joined into " + shownText(joined->tag) +
              ", but " + run.odd);
    add(run.firstLine, tSeverity::kNote, "joined-value", run.section->name, joined->tag,
        "the continuation run of " + span + " (" + std::to_string(run.pieces) +
            (run.pieces == 1 ? " item" : " items") + ") is joined into " + shownText(joined->tag) +
            " = " + shownText(joined->value ? joined->value : ""));
  }
}

// Of ten lines nine must fit: 9 * 10 >= 10 * 9 holds, while 8 * 10 does not. The products are
// 64-bit so that a huge line count cannot overflow them.
bool tCheckAccount::looksLikeUtf16() const {
  return _utf16Lines >= kUtf16Lines &&
         static_cast<int64_t>(_utf16Lines) * 10 >= static_cast<int64_t>(_lines) * 9;
}

// Call it once the load has succeeded and while the document still lives, because the runs and
// both maps point at its records. They are emptied here, before those pointers can go stale.
void tCheckAccount::finish(tIniDocument& document) {
  if (looksLikeUtf16()) {
    // Every other finding would be about the NULs between its characters.
    _findings.clear();
    add(1, tSeverity::kWarning, "utf16-no-bom", nullptr, nullptr,
        "the file looks like UTF-16 without a byte-order mark: the loader reads each NUL byte "
        "as a line end, so it sees no section and no item as written; save the file as UTF-8 "
        "or ANSI, which the loader reads");
  } else {
    reportRuns();
    reportJoinedRepeats(document);
    reportChassis(document);
  }
  _runs.clear();
  _firstHeaderLine.clear();
  _firstValue.clear();
  // The sort is stable, so findings on the same line keep the order in which they were added, such
  // as an odd run's warning before its note.
  std::stable_sort(_findings.begin(), _findings.end(),
                   [](const tFinding& a, const tFinding& b) { return a.line < b.line; });
}

// A null section or tag leaves that field without a value, which keeps "no section" apart from a
// section with an empty name.
void tCheckAccount::add(int32_t line, tSeverity severity, const char* kind, const char* section,
                        const char* tag, std::string message) {
  tFinding finding{line, severity, kind, std::nullopt, std::nullopt, std::move(message)};
  if (section) finding.section = section;
  if (tag) finding.tag = tag;
  _findings.push_back(std::move(finding));
}

}  // namespace nQVIni
