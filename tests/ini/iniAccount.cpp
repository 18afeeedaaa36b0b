/*
 * Rebuilds a document from what the loader tells its observer, then compares that copy with the
 * document the load produced. The constructor hands out an observer whose context is the recorder,
 * and the static callbacks turn that context back into the recorder and update its sections, items
 * and line counts. Contradictions that show during the load are collected as text at once.
 * disagreements is meant for after a successful load: it starts from that text and adds each
 * difference it finds. Records are known by their addresses, so the document must still be alive
 * then.
 */
#include "tests/ini/iniAccount.h"

#include <cassert>
#include <cstring>

namespace nQVTest {

namespace {

// The cast holds because the constructor puts `this` first in the observer.
tAccountRecorder& recorderOf(void* context) { return *static_cast<tAccountRecorder*>(context); }

// A null text gets a visible form of its own, so it neither reaches std::string's constructor nor
// compares equal to an empty one.
std::string textOf(const char* text) { return text ? text : "<null>"; }

}  // namespace

// The callbacks reach the recorder's parts through these friends of one file.
struct tAccountCallbacks {
  static void line(void* context, int32_t line, const char* text, int32_t lineEnd, int64_t offset) {
    tAccountRecorder& r = recorderOf(context);
    r._lineNumbers.push_back(line);
    // Each line begins past the last one's text and line end, and at most
    // one more byte (the second half of a two-byte line end) later.
    if (offset < r._nextOffset || offset > r._nextOffset + (r._nextOffset > 0 ? 1 : 4))
      r._problems += "line " + std::to_string(line) + " begins at " + std::to_string(offset) +
                     ", not at " + std::to_string(r._nextOffset) + "\n";
    // The 1 stands for one byte of line end: "abc" at offset 10 puts the next line at 14, or at 15
    // after a two-byte line end. It is computed from the offset told, even a wrong one, so one
    // slip is not reported again for each later line.
    r._nextOffset = offset + static_cast<int64_t>(std::strlen(text)) + 1;
    if (std::strpbrk(text, "\r\n"))
      r._problems += "a line end inside line " + std::to_string(line) + "\n";
    if (lineEnd != '\n' && lineEnd != '\r' && lineEnd != '\0' && lineEnd != iniLineEndOfInput)
      r._problems +=
          "line " + std::to_string(line) + " ends with " + std::to_string(lineEnd) + "\n";
  }
  // `continued` must agree with whether the record was seen before. After a contradiction the
  // recording goes on, and an unknown section is added either way so that its items have a place.
  static void section(void* context, int32_t line, const char* name, const tIniSection* section,
                      int32_t continued, int32_t) {
    tAccountRecorder& r = recorderOf(context);
    tAccountRecorder::tSection* known = r.sectionOf(section);
    if (continued && !known)
      r._problems += "line " + std::to_string(line) + " continues an unknown section\n";
    if (!continued && known)
      r._problems += "line " + std::to_string(line) + " opens a known section\n";
    if (!known) {
      // The index is taken before push_back, while the size is still the new section's place. The
      // map holds indexes rather than pointers because a growing vector moves its elements.
      r._sectionIndex[section] = r._sections.size();
      r._sections.push_back({section, section->name, line, {}});
      known = &r._sections.back();
    }
    if (!name || !*name)
      r._problems += "line " + std::to_string(line) + ": a header without a name\n";
    // A repeated header moves the section's line to the latest one, which is what disagreements
    // expects of the document.
    known->line = line;
  }
  static void item(void* context, int32_t line, const tIniSection* section, const tIniItem* item) {
    tAccountRecorder& r = recorderOf(context);
    tAccountRecorder::tSection* known = r.sectionOf(section);
    if (!known) {  // the "(null)" section of the extended syntax
      r._sectionIndex[section] = r._sections.size();
      r._sections.push_back({section, section->name, iniNoLine, {}});
      known = &r._sections.back();
    }
    // This place stays right for the whole load, because items are never erased from the vector,
    // only marked as removed.
    r._itemIndex[item] = {r._sectionIndex[section], known->items.size()};
    known->items.push_back({item, textOf(item->tag), textOf(item->value), line, false});
  }
  static void replaced(void* context, int32_t line, const tIniSection* section, const char*,
                       const tIniItem* item, int32_t earlierLine, const char*) {
    tAccountRecorder& r = recorderOf(context);
    tAccountRecorder::tItem* known = r.itemOf(section, item);
    if (!known) {
      r._problems += "line " + std::to_string(line) + " replaces an unknown item\n";
      return;
    }
    if (known->line != earlierLine)
      r._problems += "line " + std::to_string(line) + " names the earlier line " +
                     std::to_string(earlierLine) + ", not " + std::to_string(known->line) + "\n";
    // A replacement keeps the item's place and tag; only its value and line change. The value is
    // read from the record during the call, so it must be the new one by then.
    known->value = textOf(item->value);
    known->line = line;
    r._lastReplacedFrom = earlierLine;
  }
  static void bad(void* context, int32_t line) {
    tAccountRecorder& r = recorderOf(context);
    // Only the first bad line is kept, to be held against the document's firstBadLine; dropped
    // items count as bad lines too.
    if (r._firstBad == iniNoLine) r._firstBad = line;
  }
  static void dropped(void* context, int32_t line, const tIniSection*, const char*) {
    bad(context, line);
  }
  static void badLine(void* context, int32_t line, const tIniSection*, const char*, int32_t) {
    bad(context, line);
  }
  // Joins a run of items into its first one. With values a, b, c at positions 2 to 4, item 2
  // becomes "abc" and the other two are marked removed, so a former fifth item counts as the third
  // from then on. Positions start at 1.
  static void run(void* context, const tIniSection* section, int32_t first, int32_t last) {
    tAccountRecorder& r = recorderOf(context);
    // The run's items are the section's first..last among those not yet removed.
    tAccountRecorder::tSection* known = r.sectionOf(section);
    if (!known) {
      r._problems += "a run in an unknown section\n";
      return;
    }
    int32_t position = 0;
    tAccountRecorder::tItem* head = nullptr;
    for (tAccountRecorder::tItem& item : known->items) {
      if (item.removed) continue;
      ++position;
      if (position < first || position > last) continue;
      // The document's list is read at the same positions, so this call has to come while the
      // run's items are still in it.
      if (item.record != iniItemAt(section->items, position))
        r._problems += "run item " + std::to_string(position) + " is not the document's\n";
      if (position == first) {
        head = &item;
        // A negative length leaves the tag whole; otherwise the tag is cut to that many
        // characters.
        const int32_t length = iniParseLineSuffix(item.tag.c_str(), nullptr, nullptr, nullptr, 0);
        item.tag = length >= 0 ? item.tag.substr(0, static_cast<size_t>(length)) : item.tag;
      } else {
        assert(head);  // the run's first position came before this one
        head->value += item.value;
        item.removed = true;
      }
    }
  }
};

// The entries go by position and must follow the order of tIniObserver's fields; the null one
// leaves that event unrecorded. As the observer points back at this object, the recorder must stay
// in place while a load uses it.
tAccountRecorder::tAccountRecorder()
    : _observer{this,
                &tAccountCallbacks::line,
                &tAccountCallbacks::section,
                &tAccountCallbacks::item,
                &tAccountCallbacks::replaced,
                &tAccountCallbacks::dropped,
                nullptr,
                &tAccountCallbacks::badLine,
                &tAccountCallbacks::run} {}

// The pointer returned lasts only until the next section is added.
tAccountRecorder::tSection* tAccountRecorder::sectionOf(const tIniSection* record) {
  const auto found = _sectionIndex.find(record);
  return found == _sectionIndex.end() ? nullptr : &_sections[found->second];
}

tAccountRecorder::tItem* tAccountRecorder::itemOf(const tIniSection* section,
                                                  const tIniItem* record) {
  const auto found = _itemIndex.find(record);
  if (found == _itemIndex.end()) return nullptr;
  tSection& known = _sections[found->second.first];
  tItem& item = known.items[found->second.second];
  // An item told under another section, or already joined into a run, counts as unknown.
  return known.record == section && !item.removed ? &item : nullptr;
}

std::string tAccountRecorder::disagreements(const tIniDocument* document, int32_t lines) const {
  std::string problems = _problems;
  for (size_t i = 0; i < _lineNumbers.size(); ++i)
    if (_lineNumbers[i] != static_cast<int32_t>(i) + 1) {
      problems +=
          "line " + std::to_string(i + 1) + " is told as " + std::to_string(_lineNumbers[i]) + "\n";
      break;
    }
  if (static_cast<int32_t>(_lineNumbers.size()) != lines)
    problems +=
        std::to_string(_lineNumbers.size()) + " lines told, " + std::to_string(lines) + " read\n";
  if (document->firstBadLine != _firstBad)
    problems += "first bad line " + std::to_string(document->firstBadLine) + ", told " +
                std::to_string(_firstBad) + "\n";
  // Compared only when a replacement was told.
  if (_lastReplacedFrom != iniNoLine && document->lastItemLine != _lastReplacedFrom)
    problems += "last item line " + std::to_string(document->lastItemLine) + ", told " +
                std::to_string(_lastReplacedFrom) + "\n";
  const int32_t count = recordListCount(document->sections);
  if (count != static_cast<int32_t>(_sections.size()))
    problems +=
        std::to_string(count) + " sections, told " + std::to_string(_sections.size()) + "\n";
  // Sections count from 1 in the document and from 0 in the vector. The loop ends with the shorter
  // of the two; a difference in number is reported above.
  for (int32_t s = 1; s <= count && s <= static_cast<int32_t>(_sections.size()); ++s) {
    const tIniSection* section = iniSectionAt(document->sections, s);
    const tSection& told = _sections[static_cast<size_t>(s - 1)];
    const std::string where = "section " + std::to_string(s);
    if (section != told.record || textOf(section->name) != told.name ||
        section->line != told.line) {
      problems += where + " is [" + textOf(section->name) + "]@" + std::to_string(section->line) +
                  ", told [" + told.name + "]@" + std::to_string(told.line) + "\n";
      // When the sections themselves differ, comparing their items would only add noise.
      continue;
    }
    int32_t position = 0;
    for (const tItem& item : told.items) {
      // Joined items are gone from the finished document, so they must not use up a position.
      if (item.removed) continue;
      const tIniItem* record = iniItemAt(section->items, ++position);
      if (record != item.record || !record || textOf(record->tag) != item.tag ||
          textOf(record->value) != item.value || record->line != item.line)
        problems += where + " item " + std::to_string(position) + " is " +
                    (record ? textOf(record->tag) + "=" + textOf(record->value) + "@" +
                                  std::to_string(record->line)
                            : "missing") +
                    ", told " + item.tag + "=" + item.value + "@" + std::to_string(item.line) +
                    "\n";
    }
    // The loop above follows the told items only, so surplus items in the document show up here
    // alone.
    if (position != recordListCount(section->items))
      problems += where + " has " + std::to_string(recordListCount(section->items)) +
                  " items, told " + std::to_string(position) + "\n";
  }
  return problems;
}

}  // namespace nQVTest
