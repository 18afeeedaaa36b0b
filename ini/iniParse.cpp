#include "ini/iniParse.h"

#include <cstring>

#include "ini/iniChar.h"
#include "ini/iniHeap.h"
#include "ini/iniMerge.h"
#include "ini/iniResult.h"

namespace {
void deliver(char* destination, const char* begin, const char* end) {
  if (!destination) return;
  const size_t length = static_cast<size_t>(end - begin);
  std::memcpy(destination, begin, length);
  destination[length] = '\0';
}

const char* findSeparator(int32_t extended, const char* text) {
  if (!extended) return std::strchr(text, '=');
  return std::strpbrk(text, ":=");
}
}  // namespace

int32_t iniParseSectionHeader(const char* text, char* name) {
  const char* begin = iniSkipSpace(text);
  const char* close = std::strchr(begin, ']');
  if (!close) return iniLineBad;
  const char* end = iniTrimEnd(begin, close);
  if (end == begin) return iniLineBad;
  deliver(name, begin, end);
  return iniLineSection;
}

int32_t iniParseLine(int32_t extended, const char* line, char* sectionName, char* tag,
                     char* value) {
  const char* s = iniSkipSpace(line);
  if (*s == ';') return iniLineComment;
  if (*s == '[') return iniParseSectionHeader(s + 1, sectionName);
  const char* separator = findSeparator(extended, s);
  if (!separator) return iniLineBad;
  const char* tagEnd = iniTrimEnd(s, separator);
  if (tagEnd == s) return iniLineBad;
  const char* after = separator + 1;
  if (extended && *separator == ':' && *after == '=') ++after;
  const char* valueBegin = iniSkipSpace(after);
  const char* valueEnd = iniTrimEnd(valueBegin, valueBegin + std::strlen(valueBegin));
  deliver(tag, s, tagEnd);
  deliver(value, valueBegin, valueEnd);
  return valueEnd == valueBegin ? iniLineEmptyValue : iniLineItem;
}

uint32_t iniGrowLineCapacity(uint32_t capacity) {
  if (capacity == 0 || capacity > iniLineBufferMaximumSize / 2) return 0;
  return capacity * 2;
}

namespace {
// The four buffers of one load, all of `capacity` bytes.
struct tLineBuffers {
  char* line;
  char* sectionName;
  char* tag;
  char* value;
  uint32_t capacity;
};

bool allocateBuffers(tLineBuffers& buffers) {
  buffers.capacity = iniLineBufferInitialSize;
  buffers.line = static_cast<char*>(iniHeapAllocate(buffers.capacity));
  buffers.sectionName = static_cast<char*>(iniHeapAllocate(buffers.capacity));
  buffers.tag = static_cast<char*>(iniHeapAllocate(buffers.capacity));
  buffers.value = static_cast<char*>(iniHeapAllocate(buffers.capacity));
  return buffers.line && buffers.sectionName && buffers.tag && buffers.value;
}

bool growBuffer(char*& buffer, uint32_t capacity) {
  char* grown = static_cast<char*>(iniHeapReallocate(buffer, capacity));
  if (!grown) return false;
  buffer = grown;
  return true;
}

bool growBuffers(tLineBuffers& buffers) {
  const uint32_t capacity = iniGrowLineCapacity(buffers.capacity);
  if (capacity == 0) return false;
  // A buffer that grew is kept even when a later one fails: all four are
  // released at the end of the load either way.
  if (!growBuffer(buffers.line, capacity) || !growBuffer(buffers.sectionName, capacity) ||
      !growBuffer(buffers.tag, capacity) || !growBuffer(buffers.value, capacity))
    return false;
  buffers.capacity = capacity;
  return true;
}

void releaseBuffers(tLineBuffers& buffers) {
  iniHeapRelease(buffers.line);
  iniHeapRelease(buffers.sectionName);
  iniHeapRelease(buffers.tag);
  iniHeapRelease(buffers.value);
}

void resetDocument(tIniDocument* document) {
  for (int32_t position = recordListCount(document->sections); position >= 1; --position) {
    tIniSection* section = nullptr;
    recordListRemove(document->sections, position, &section);
    iniDisposeSection(section);
  }
  document->firstBadLine = iniNoLine;
  document->currentSection = nullptr;
}

// Appends a new section named `name`; null when memory is short.
tIniSection* appendSection(tIniDocument* document, const char* name) {
  tIniSection* section = iniCreateSection(name);
  if (section && !recordListAppend(document->sections, &section)) {
    iniDisposeSection(section);
    return nullptr;
  }
  return section;
}

int32_t storeItem(tIniDocument* document, tIniSection* current, const char* tag, const char* value,
                  int32_t line) {
  if (document->mergeDuplicateSections) {
    // The lookup by name also makes the section the document's current one.
    tIniSection* section = iniFindSection(document, current->name);
    tIniItem* existing = iniFindItem(section ? section : current, document->caseSensitive, tag);
    if (existing) {
      document->lastItemLine = existing->line;
      iniHeapRelease(existing->value);
      existing->value = iniTrimCopy(value);
      if (!existing->value) return iniErrOutOfMemory;
      iniStripQuotes(existing, document->flags);
      existing->line = line;
      return 0;
    }
  }
  tIniItem* item = iniCreateItem(tag, value, document->flags);
  if (!item) return iniErrOutOfMemory;
  if (!recordListAppend(current->items, &item)) {
    iniDisposeItem(item);
    return iniErrOutOfMemory;
  }
  item->line = line;
  return 0;
}

// Reads one whole line into buffers.line, growing the buffers as it needs.
int32_t readWholeLine(tLineReader* reader, tLineBuffers& buffers, int32_t* endOfInput) {
  int32_t lineComplete = 0;
  int32_t result = lineReaderReadLine(
      reader, buffers.line, static_cast<int32_t>(buffers.capacity - 1), endOfInput, &lineComplete);
  while (result >= 0 && !lineComplete && !*endOfInput) {
    // The line filled capacity - 1 characters: read on right after them,
    // into the half that the doubling adds.
    const uint32_t stored = buffers.capacity - 1;
    if (!growBuffers(buffers)) return iniErrOutOfMemory;
    result =
        lineReaderReadLine(reader, buffers.line + stored,
                           static_cast<int32_t>(buffers.capacity / 2), endOfInput, &lineComplete);
  }
  return result;
}

int32_t parseLines(tIniDocument* document, tLineReader* reader, tLineBuffers& buffers) {
  const int32_t extended = (document->flags & iniFlagExtendedSyntax) != 0;
  tIniSection* current = nullptr;
  for (;;) {
    int32_t endOfInput = 0;
    const int32_t result = readWholeLine(reader, buffers, &endOfInput);
    if (result < 0) return result;
    if (endOfInput) return 0;
    const int32_t line = reader->lineCount;

    buffers.sectionName[0] = buffers.tag[0] = buffers.value[0] = '\0';
    int32_t lineClass =
        iniParseLine(extended, buffers.line, buffers.sectionName, buffers.tag, buffers.value);
    if (lineClass == iniLineEmptyValue)
      lineClass = (document->flags & iniFlagAllowEmptyValue) ? iniLineItem : iniLineBad;

    if (lineClass == iniLineSection) {
      tIniSection* found = document->mergeDuplicateSections
                               ? iniFindSection(document, buffers.sectionName)
                               : nullptr;
      current = found ? found : appendSection(document, buffers.sectionName);
      if (!current) return iniErrOutOfMemory;
      current->line = line;
    } else if (lineClass == iniLineItem) {
      if (!current) {
        if (!extended) continue;  // neither stored nor bad
        current = appendSection(document, iniNullSectionName);
        if (!current) return iniErrOutOfMemory;
      }
      const int32_t stored = storeItem(document, current, buffers.tag, buffers.value, line);
      if (stored < 0) return stored;
    } else if (lineClass == iniLineBad) {
      if (document->firstBadLine == iniNoLine) document->firstBadLine = line;
    }
  }
}
}  // namespace

int32_t iniParse(tIniDocument* document, tLineReader* reader) {
  if (!document || !reader) return iniErrOutOfMemory;
  resetDocument(document);
  tLineBuffers buffers = {};
  int32_t result =
      allocateBuffers(buffers) ? parseLines(document, reader, buffers) : iniErrOutOfMemory;
  releaseBuffers(buffers);
  if (result == 0) result = iniMergeContinuations(document);
  return result;
}
