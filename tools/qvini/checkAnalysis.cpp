#include "tools/qvini/checkAnalysis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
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
// A run's numbers are listed up to this many in a message.
constexpr int32_t kListedNumbers = 8;
// An address text is shown whole up to this length.
constexpr size_t kShownAddress = 256;
// The section that the initialization hook reads for chassis N, and its key.
constexpr const char* kChassisFormat = "Chassis%uSlot1";
constexpr size_t kChassisPrefix = 7;  // "Chassis"
constexpr size_t kChassisSuffix = 5;  // "Slot1"
constexpr const char* kAddressTag = "AddressInfo";

struct tFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
struct tReaderDisposer {
  void operator()(tLineReader* reader) const { lineReaderDispose(reader); }
};

// The load succeeded, so the file bears no UTF-16 or UTF-32 mark; the loader
// skips UTF-8's.
bool skipUtf8Mark(FILE* file) {
  unsigned char mark[3] = {};
  const size_t count = std::fread(mark, 1, sizeof mark, file);
  const bool utf8 = count == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF;
  return std::fseek(file, utf8 ? 3 : 0, SEEK_SET) == 0;
}

bool sameText(const char* a, const char* b) { return a && b ? std::strcmp(a, b) == 0 : a == b; }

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

// The chassis number in a name of the form Chassis<N>Slot1, whatever the
// case; whether the hook would read the section is the lookup's to say.
bool chassisNumberOf(const char* name, uint32_t& number) {
  const size_t length = std::strlen(name);
  if (length <= kChassisPrefix + kChassisSuffix) return false;
  const size_t digits = length - kChassisPrefix - kChassisSuffix;
  if (digits > 10) return false;
  uint64_t value = 0;
  for (size_t i = kChassisPrefix; i < kChassisPrefix + digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    value = value * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  if (value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

std::string lineSpan(int32_t first, int32_t last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

tCheckAnalysis::tCheckAnalysis(tIniDocument& loaded) : _loaded(loaded) {}

bool tCheckAnalysis::run(const std::string& path, std::string& problem) {
  _rebuilt.reset(iniCreateDocument());
  if (!_rebuilt) {
    problem = kOutOfMemoryText;
    return false;
  }
  _rebuilt->flags = _loaded.flags;
  _rebuilt->mergeDuplicateSections = _loaded.mergeDuplicateSections;
  _rebuilt->caseSensitive = _loaded.caseSensitive;
  if (!scan(path, problem)) return false;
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
  _firstHeaderLine.clear();
  _firstValue.clear();
  reportRuns();
  reportChassis();
  std::stable_sort(_findings.begin(), _findings.end(),
                   [](const tFinding& a, const tFinding& b) { return a.line < b.line; });
  return true;
}

bool tCheckAnalysis::scan(const std::string& path, std::string& problem) {
  std::unique_ptr<FILE, tFileCloser> file(crtOpenFile(path.c_str(), "rb"));
  if (!file || !skipUtf8Mark(file.get())) {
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

bool tCheckAnalysis::readLine(int32_t line, const std::string& text) {
  const size_t size = text.size() + 1;
  if (_name.size() < size) {
    _name.resize(size);
    _tag.resize(size);
    _value.resize(size);
  }
  _name[0] = _tag[0] = _value[0] = '\0';
  const uint32_t flags = _rebuilt->flags;
  const int32_t extended = (flags & iniFlagExtendedSyntax) != 0;
  int32_t lineClass =
      iniParseLine(extended, text.c_str(), _name.data(), _tag.data(), _value.data());
  if (lineClass == iniLineEmptyValue && (flags & iniFlagAllowEmptyValue)) lineClass = iniLineItem;
  if (lineClass == iniLineSection) return onSection(line, _name.data());
  if (lineClass == iniLineItem) return onItem(line, _tag.data(), _value.data());
  if (lineClass == iniLineComment) return true;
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

bool tCheckAnalysis::onSection(int32_t line, const char* name) {
  tIniSection* found =
      _rebuilt->mergeDuplicateSections ? iniFindSection(_rebuilt.get(), name) : nullptr;
  if (found) {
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
  if (!recordListAppend(_rebuilt->sections, &section)) {
    iniDisposeSection(section);
    return false;
  }
  _current = section;
  return true;
}

bool tCheckAnalysis::onItem(int32_t line, const char* tag, const char* value) {
  const uint32_t flags = _rebuilt->flags;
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
    const tFirstValue& first =
        _firstValue
            .try_emplace(existing,
                         tFirstValue{existing->line, existing->value ? existing->value : ""})
            .first->second;
    // A fresh item makes the value as the loader makes a replacement: trimmed,
    // quotes stripped by the flags.
    tIniItem* fresh = iniCreateItem(tag, value, flags);
    if (!fresh) return false;
    _rebuilt->lastItemLine = existing->line;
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

bool tCheckAnalysis::sameNames(const char* a, const char* b) const {
  return _loaded.caseSensitive ? std::strcmp(a, b) == 0 : iniCompareNoCase(a, b) == 0;
}

void tCheckAnalysis::collectRuns() {
  const int32_t count = recordListCount(_rebuilt->sections);
  for (int32_t s = 1; s <= count; ++s) {
    const tIniSection* section = iniSectionAt(_rebuilt->sections, s);
    int32_t removed = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t start = 1;
    while (iniFindContinuationRun(section, start, &first, &last)) {
      _runs.push_back(describeRun(s, first, last, removed));
      removed += last - first;
      start = last + 1;
    }
  }
}

tCheckAnalysis::tRun tCheckAnalysis::describeRun(int32_t s, int32_t first, int32_t last,
                                                 int32_t removed) const {
  const tRecordList* items = iniSectionAt(_rebuilt->sections, s)->items;
  const tIniItem* head = iniItemAt(items, first);
  const int32_t headLength = iniParseLineSuffix(head->tag, nullptr, nullptr, nullptr, 0);
  const std::string headBase(head->tag, static_cast<size_t>(headLength));
  std::string numbers;
  std::string expected;
  bool ordered = true;
  std::string otherBase;
  int32_t otherLine = iniNoLine;
  for (int32_t position = first; position <= last; ++position) {
    const tIniItem* item = iniItemAt(items, position);
    int32_t number = 0;
    const int32_t length = iniParseLineSuffix(item->tag, nullptr, &number, nullptr, 0);
    const int32_t piece = position - first + 1;
    if (number != piece) ordered = false;
    if (piece <= kListedNumbers) {
      numbers += (piece > 1 ? ", " : "") + std::to_string(number);
      expected += (piece > 1 ? ", " : "") + std::to_string(piece);
    } else if (piece == kListedNumbers + 1) {
      numbers += ", ...";
      expected += ", ...";
    }
    const std::string base(item->tag, static_cast<size_t>(length));
    if (otherLine == iniNoLine && !sameNames(base.c_str(), headBase.c_str())) {
      otherBase = base;
      otherLine = item->line;
    }
  }
  std::string odd;
  if (otherLine != iniNoLine)
    odd = "its base tags differ (" + shownText(headBase) + ", then " + shownText(otherBase) +
          " at line " + std::to_string(otherLine) + ")";
  if (!ordered)
    odd += (odd.empty() ? "its numbers go " : " and its numbers go ") + numbers + " instead of " +
           expected;
  return {s, first - removed, head->line, iniItemAt(items, last)->line, last - first + 1, odd};
}

void tCheckAnalysis::reportRuns() {
  for (const tRun& run : _runs) {
    // The loaded document equals the rebuilt one once merged: the joined item
    // is there.
    const tIniSection* section = iniSectionAt(_loaded.sections, run.section);
    const tIniItem* joined = iniItemAt(section->items, run.position);
    const std::string span = lineSpan(run.firstLine, run.lastLine);
    if (!run.odd.empty())
      add(run.firstLine, tSeverity::kWarning, "odd-run", section->name, joined->tag,
          "the continuation run of " + span + " is joined into " + shownText(joined->tag) +
              ", but " + run.odd);
    add(run.firstLine, tSeverity::kNote, "joined-value", section->name, joined->tag,
        "the continuation run of " + span + " (" + std::to_string(run.pieces) +
            (run.pieces == 1 ? " item" : " items") + ") is joined into " + shownText(joined->tag) +
            " = " + shownText(joined->value ? joined->value : ""));
  }
  _runs.clear();
}

void tCheckAnalysis::reportChassis() {
  std::unordered_set<uint32_t> seen;
  for (int32_t s = 1; s <= recordListCount(_loaded.sections); ++s) {
    const tIniSection* candidate = iniSectionAt(_loaded.sections, s);
    uint32_t chassis = 0;
    if (!candidate || !chassisNumberOf(candidate->name, chassis) || !seen.insert(chassis).second)
      continue;
    // The lookups of the initialization hook, with its name for the section.
    char name[32];
    std::snprintf(name, sizeof name, kChassisFormat, chassis);
    const tIniSection* section = iniFindSection(&_loaded, name);
    if (!section) continue;
    const tIniItem* item = iniFindItem(section, _loaded.caseSensitive, kAddressTag);
    const std::string number = std::to_string(chassis);
    if (item && item->value) {
      const std::string value = item->value;
      add(item->line, tSeverity::kNote, "chassis", section->name, item->tag,
          "initializing chassis " + number + " sends " +
              shownText(value.substr(0, value.find(';')), kShownAddress) + " in request 0");
    } else {
      add(section->line, tSeverity::kWarning, "no-address", section->name, nullptr,
          "the section has no " + std::string(kAddressTag) + " value: initializing chassis " +
              number + " records -50207");
    }
  }
}

void tCheckAnalysis::add(int32_t line, tSeverity severity, const char* kind, const char* section,
                         const char* tag, std::string message) {
  tFinding finding{line, severity, kind, std::nullopt, std::nullopt, std::move(message)};
  if (section) finding.section = section;
  if (tag) finding.tag = tag;
  _findings.push_back(std::move(finding));
}

}  // namespace nQvini
