/*
 * Reads a loaded file a second time and replays the loader's steps on a document of its own,
 * noting findings on the way. run drives it all: scan gathers whole lines, and readLine classes
 * each and passes it to onSection, onItem or onBadLine, which share the current section and the
 * rebuilt document. The runs are collected before the library merges them, and the merged result
 * is compared with the loaded document. Only if the two agree are the runs and chassis reported
 * from the loaded one and the findings sorted.
 */
#include "tools/qvini/checkAnalysis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "ini/ini.h"
#include "ini/iniLineReason.h"
#include "platform/win/qvCrt.h"
#include "tools/qvini/qviniLoad.h"

namespace nQvini {

namespace {

// How much of a line the reader hands over at a time; the line itself is
// gathered whole, however long it is.
constexpr int32_t kPieceSize = 64 * 1024;

// These deleters let every early return in scan release what it opened. unique_ptr does not call
// them for null, so a failed open never reaches fclose.
struct tFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
struct tReaderDisposer {
  void operator()(tLineReader* reader) const { lineReaderDispose(reader); }
};

// Positions the file where the loader's content starts: after UTF-8's mark.
bool skipByteOrderMark(FILE* file) {
  // Probing moves the file position, so the seek is needed even when there is no mark to skip. The
  // count read goes along with the buffer, as a short file may fill only part of it. A negative
  // offset counts as failure.
  unsigned char mark[iniByteOrderProbeSize] = {};
  const long offset = iniContentOffset(mark, std::fread(mark, 1, sizeof mark, file));
  return offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0;
}

// Null equals only null: a missing value and an empty one are different here.
bool sameText(const char* a, const char* b) { return a && b ? std::strcmp(a, b) == 0 : a == b; }

// Positions in a record list start at 1. Line and quote are compared as well, so an item that
// moved, or whose quoting changed while its text stayed the same, counts as a difference.
bool sameItems(const tRecordList* a, const tRecordList* b) {
  const int32_t count = recordListCount(a);
  if (count != recordListCount(b)) return false;
  for (int32_t i = 1; i <= count; ++i) {
    const tIniItem* x = iniItemAt(a, i);
    const tIniItem* y = iniItemAt(b, i);
    if (!x || !y) return x == y;
    if (!sameText(x->tag, y->tag) || !sameText(x->value, y->value) || x->line != y->line ||
        x->quote != y->quote)
      return false;
  }
  return true;
}

// Sections must match in order, and names byte for byte whatever the case setting. The two line
// numbers also catch changes that leave the sections and items alike, such as a new first bad
// line.
bool sameDocument(const tIniDocument& a, const tIniDocument& b) {
  if (a.firstBadLine != b.firstBadLine || a.lastItemLine != b.lastItemLine) return false;
  const int32_t count = recordListCount(a.sections);
  if (count != recordListCount(b.sections)) return false;
  for (int32_t s = 1; s <= count; ++s) {
    const tIniSection* x = iniSectionAt(a.sections, s);
    const tIniSection* y = iniSectionAt(b.sections, s);
    if (!x || !y) return x == y;
    if (!sameText(x->name, y->name) || x->line != y->line || !sameItems(x->items, y->items))
      return false;
  }
  return true;
}

}  // namespace

// Only a reference is kept, so the loaded document must outlive the analysis.
tCheckAnalysis::tCheckAnalysis(tIniDocument& loaded) : _loaded(loaded) {}

bool tCheckAnalysis::run(const std::string& path, std::string& problem) {
  _rebuilt.reset(iniCreateDocument());
  if (!_rebuilt) {
    problem = kOutOfMemoryText;
    return false;
  }
  // The settings must be copied before the scan: the line handlers read them from the rebuilt
  // document, and other settings would build other sections and items than the load did.
  _rebuilt->flags = _loaded.flags;
  _rebuilt->mergeDuplicateSections = _loaded.mergeDuplicateSections;
  _rebuilt->caseSensitive = _loaded.caseSensitive;
  if (!scan(path, problem)) return false;
  // Has to come before the merge, which joins the items of a run and so removes the traces of its
  // pieces.
  collectRuns();
  if (iniMergeContinuations(_rebuilt.get()) < 0) {
    problem = kOutOfMemoryText;
    return false;
  }
  if (!sameDocument(*_rebuilt, _loaded)) {
    problem = "the file changed while it was checked";
    return false;
  }
  // From here on the loaded document alone speaks.
  _rebuilt.reset();
  // The keys of both maps point at records that the reset has just freed. The runs can stay, as
  // they hold list positions instead of pointers and so can be looked up in the loaded document.
  _firstHeaderLine.clear();
  _firstValue.clear();
  reportRuns();
  reportChassis();
  std::stable_sort(_findings.begin(), _findings.end(),
                   [](const tFinding& a, const tFinding& b) { return a.line < b.line; });
  return true;
}

// Binary mode keeps the C runtime from translating line ends, so the reader gets the bytes as they
// are on disk. The reader is declared after the file and thus disposed of before the file it reads
// is closed.
bool tCheckAnalysis::scan(const std::string& path, std::string& problem) {
  std::unique_ptr<FILE, tFileCloser> file(crtOpenFile(path.c_str(), "rb"));
  if (!file || !skipByteOrderMark(file.get())) {
    problem = "the file cannot be read again";
    return false;
  }
  std::unique_ptr<tLineReader, tReaderDisposer> reader(lineReaderCreate(file.get()));
  if (!reader) {
    problem = kOutOfMemoryText;
    return false;
  }
  std::vector<char> piece(kPieceSize + 1);
  std::string line;
  for (;;) {
    line.clear();
    int32_t endOfInput = 0;
    int32_t lineComplete = 0;
    // A line longer than one piece takes several calls; nothing is classed until the reader says
    // the line is complete.
    while (!endOfInput && !lineComplete) {
      const int32_t result =
          lineReaderReadLine(reader.get(), piece.data(), kPieceSize, &endOfInput, &lineComplete);
      if (result < 0) {
        problem = errorText(result);
        return false;
      }
      line.append(piece.data());
    }
    if (endOfInput) return true;
    if (!readLine(reader->lineCount, line)) {
      problem = kOutOfMemoryText;
      return false;
    }
  }
}

// The parts of a line are never longer than the line, so text.size() + 1 is enough for each
// buffer. The three grow together, which is why testing _name alone will do.
bool tCheckAnalysis::readLine(int32_t line, const std::string& text) {
  const size_t size = text.size() + 1;
  if (_name.size() < size) {
    _name.resize(size);
    _tag.resize(size);
    _value.resize(size);
  }
  // Clears what the last line left, so that an output the parser does not fill reads as empty.
  _name[0] = _tag[0] = _value[0] = '\0';
  const uint32_t flags = _rebuilt->flags;
  const int32_t extended = (flags & iniFlagExtendedSyntax) != 0;
  int32_t lineClass =
      iniParseLine(extended, text.c_str(), _name.data(), _tag.data(), _value.data());
  // With empty values allowed, "tag=" goes on as an ordinary item and is stored; otherwise it
  // falls through and is reported as dropped.
  if (lineClass == iniLineEmptyValue && (flags & iniFlagAllowEmptyValue)) lineClass = iniLineItem;
  if (lineClass == iniLineSection) return onSection(line, _name.data());
  if (lineClass == iniLineItem) return onItem(line, _tag.data(), _value.data());
  if (lineClass == iniLineComment) return true;
  // Only the first such line is kept, for sameDocument to compare. Dropped items and blank lines
  // count too, even though a blank one gets no finding.
  if (_rebuilt->firstBadLine == iniNoLine) _rebuilt->firstBadLine = line;
  if (lineClass == iniLineEmptyValue) {
    add(line, tSeverity::kWarning, "dropped-item", _current ? _current->name : nullptr, _tag.data(),
        shownText(_tag.data()) +
            " has nothing after its separator: the loader does not store the item (flag 1 "
            "would keep it with an empty value)");
  } else {
    onBadLine(line, text);
  }
  return true;
}

// A repeated header makes its section current again. With merging off nothing is looked up, so
// every header opens a section of its own.
bool tCheckAnalysis::onSection(int32_t line, const char* name) {
  tIniSection* found =
      _rebuilt->mergeDuplicateSections ? iniFindSection(_rebuilt.get(), name) : nullptr;
  if (found) {
    // A section missing from the map was opened by onItem for items before any header.
    const auto first = _firstHeaderLine.find(found);
    const std::string earlier = first != _firstHeaderLine.end()
                                    ? "the section of line " + std::to_string(first->second)
                                    : "the section of the items before the first header";
    add(line, tSeverity::kWarning, "merged-section", found->name, nullptr,
        "the header " + shownText(name) + " repeats " + earlier +
            ": the loader joins its items to that section, while Windows' profile functions "
            "see only the first");
    _current = found;
  } else {
    if (!appendSection(name)) return false;
    _firstHeaderLine[_current] = line;
  }
  _current->line = line;
  return true;
}

bool tCheckAnalysis::appendSection(const char* name) {
  tIniSection* section = iniCreateSection(name);
  if (!section) return false;
  // Until the list takes the section it belongs to this method, which must dispose of it if the
  // append fails.
  if (!recordListAppend(_rebuilt->sections, &section)) {
    iniDisposeSection(section);
    return false;
  }
  _current = section;
  return true;
}

bool tCheckAnalysis::onItem(int32_t line, const char* tag, const char* value) {
  const uint32_t flags = _rebuilt->flags;
  // Without extended syntax, items before the first header are reported and dropped. With it they
  // open a section under iniNullSectionName, so _current is set for all that follows.
  if (!_current) {
    if (!(flags & iniFlagExtendedSyntax)) {
      add(line, tSeverity::kWarning, "outside-section", nullptr, tag,
          shownText(tag) + " comes before the first section header: the loader ignores it");
      return true;
    }
    if (!appendSection(iniNullSectionName)) return false;
  }
  tIniItem* existing = _rebuilt->mergeDuplicateSections
                           ? iniFindItem(_current, _rebuilt->caseSensitive, tag)
                           : nullptr;
  if (existing) {
    // Must happen before the swap below, which overwrites the value and line recorded here. Later
    // replacements find the entry and leave it alone.
    const tFirstValue& first =
        _firstValue
            .try_emplace(existing,
                         tFirstValue{existing->line, existing->value ? existing->value : ""})
            .first->second;
    // A fresh item makes the value as the loader makes a replacement: trimmed,
    // quotes stripped by the flags.
    tIniItem* fresh = iniCreateItem(tag, value, flags);
    if (!fresh) return false;
    // Takes the line of the value being replaced, so it has to precede the update of
    // existing->line; sameDocument compares the outcome.
    _rebuilt->lastItemLine = existing->line;
    // The swap hands the old value to the fresh item, so disposing of that item frees the old
    // value and the new one stays.
    std::swap(existing->value, fresh->value);
    existing->quote = fresh->quote;
    existing->line = line;
    iniDisposeItem(fresh);
    add(line, tSeverity::kWarning, "replaced-item", _current->name, tag,
        shownText(tag) + " is set again: the loader keeps " + shownText(existing->value) +
            " from line " + std::to_string(line) + ", Windows' profile functions read " +
            shownText(first.value) + " from line " + std::to_string(first.line));
  } else {
    tIniItem* item = iniCreateItem(tag, value, flags);
    if (!item) return false;
    if (!recordListAppend(_current->items, &item)) {
      iniDisposeItem(item);
      return false;
    }
    item->line = line;
  }
  checkQuotes(line, tag, value);
  return true;
}

// Needs a current section, which onItem ensures before calling. It tries the strip on a copy, with
// the single-quote flag added to the others: 'x' is reported, while x or "x" is not.
void tCheckAnalysis::checkQuotes(int32_t line, const char* tag, const char* value) {
  const uint32_t flags = _rebuilt->flags;
  if (flags & iniFlagStripSingleQuotes) return;
  // Would the loader strip single quotes if it were told to?
  _quoteProbe.assign(value);
  tIniItem probe = {nullptr, &_quoteProbe[0], iniNoLine, 0};
  iniStripQuotes(&probe, flags | iniFlagStripSingleQuotes);
  if (probe.quote != '\'') return;
  add(line, tSeverity::kWarning, "kept-quotes", _current->name, tag,
      "the value " + shownText(value) +
          " keeps its single quotes, which Windows' profile functions strip (flag 4 strips "
          "them too)");
}

// iniParseLine gives only a class, so the library is asked again for the reason. The rest of the
// wording depends on _current, which a broken header leaves unchanged: "[abc" below [main] lets
// the next items go on in main.
void tCheckAnalysis::onBadLine(int32_t line, const std::string& text) {
  const int32_t extended = (_rebuilt->flags & iniFlagExtendedSyntax) != 0;
  const int32_t reason = iniBadLineReason(extended, text.c_str());
  if (reason == iniBadLineBlank) return;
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
  if (header && _current)
    message += ", and the items after it go on in the section " + shownText(_current->name);
  else if (header)
    message += ", and the items after it belong to no section";
  add(line, tSeverity::kWarning, "bad-line", _current ? _current->name : nullptr, nullptr,
      std::move(message));
}

// Findings are appended in the order they are met; run sorts them at the end. A null section or
// tag leaves its field unset.
void tCheckAnalysis::add(int32_t line, tSeverity severity, const char* kind, const char* section,
                         const char* tag, std::string message) {
  tFinding finding{line, severity, kind, std::nullopt, std::nullopt, std::move(message)};
  if (section) finding.section = section;
  if (tag) finding.tag = tag;
  _findings.push_back(std::move(finding));
}

}  // namespace nQvini
