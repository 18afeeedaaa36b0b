/*
 * Builds and releases the records of a document, each build giving either a whole record or null
 * with everything taken so far released. Records start zeroed, so a half-built section or item can
 * go through the ordinary dispose function, which passes over its null fields. Section and item
 * builds come in two forms, one that trims its texts first and one that takes them with their
 * lengths as they are; both end in the same helper. Disposal runs from the contents outwards,
 * because the lists hold references without owning the records.
 */
#include "ini/iniDocument.h"

#include <cassert>
#include <cstring>

#include "ini/internal/iniHeap.h"
#include "ini/iniResult.h"
#include "ini/internal/iniDocumentBuild.h"
#include "ini/internal/iniTextCopy.h"

tIniDocument* iniCreateDocument() {
  tIniDocument* document =
      static_cast<tIniDocument*>(iniHeapAllocateZeroed(1, sizeof(tIniDocument)));
  if (!document) return nullptr;
  document->mergeDuplicateSections = 1;
  document->caseSensitive = 0;
  document->lastItemLine = iniNoLine;
  document->currentSection = nullptr;
  document->sections = recordListCreate();
  if (!document->sections) {
    iniHeapRelease(document);
    return nullptr;
  }
  char* buffer = static_cast<char*>(iniHeapAllocateZeroed(1, iniScratchSize));
  tIniBuffer* scratch = static_cast<tIniBuffer*>(iniHeapAllocateZeroed(1, sizeof(tIniBuffer)));
  // Both allocations are tried before either is checked, so one of the two may have succeeded;
  // releasing a null block does nothing. The section list is still empty here and has no records
  // to dispose of.
  if (!buffer || !scratch) {
    iniHeapRelease(buffer);
    iniHeapRelease(scratch);
    recordListDispose(document->sections);
    iniHeapRelease(document);
    return nullptr;
  }
  scratch->buffer = buffer;
  scratch->capacity = iniScratchSize;
  document->scratch = scratch;
  document->flags = iniDefaultFlags;
  document->firstBadLine = iniNoLine;
  document->path[0] = '\0';
  document->lastWriteTime = 0;
  return document;
}

void iniDisposeDocument(tIniDocument* document) {
  if (!document) return;
  // currentSection refers to a record of this list, so it is not released on its own, which would
  // free it twice.
  iniDisposeSectionList(document->sections);
  if (document->scratch) iniHeapRelease(document->scratch->buffer);
  iniHeapRelease(document->scratch);
  iniHeapRelease(document);
}

namespace {
tIniSection* newSection(const char* name, size_t length) {
  assert(name && "a section has a name");
  tIniSection* section = static_cast<tIniSection*>(iniHeapAllocateZeroed(1, sizeof(tIniSection)));
  if (!section) return nullptr;
  section->items = recordListCreate();
  // The name is copied only once the list exists, so a null name stands for either failure and one
  // test covers both.
  section->name = section->items ? iniCopyText(name, length) : nullptr;
  if (!section->name) {
    iniDisposeSection(section);
    return nullptr;
  }
  section->line = iniNoLine;
  return section;
}

tIniItem* newItem(const char* tag, size_t tagLength, const char* value, size_t valueLength,
                  uint32_t flags) {
  assert(tag && value && "an item has a tag and a value");
  tIniItem* item = static_cast<tIniItem*>(iniHeapAllocateZeroed(1, sizeof(tIniItem)));
  if (!item) return nullptr;
  item->tag = iniCopyText(tag, tagLength);
  item->value = item->tag ? iniCopyValue(value, valueLength, flags, &item->quote) : nullptr;
  // A null value also covers a failed copy of the tag; the dispose call releases whichever text
  // was made.
  if (!item->value) {
    iniDisposeItem(item);
    return nullptr;
  }
  item->line = iniNoLine;
  return item;
}
}  // namespace

tIniSection* iniCreateSection(const char* name) {
  assert(name && "a section is named by a text");
  size_t length = 0;
  const char* begin = iniTrimmedText(name, &length);
  return newSection(begin, length);
}

tIniSection* iniCreateSectionFromText(const char* name, size_t length) {
  return newSection(name, length);
}

void iniDisposeSection(tIniSection* section) {
  if (!section) return;
  iniDisposeItemList(section->items);
  iniHeapRelease(section->name);
  iniHeapRelease(section);
}

void iniDisposeSectionList(tRecordList* sections) {
  if (!sections) return;
  const int32_t count = recordListCount(sections);
  for (int32_t position = 1; position <= count; ++position)
    iniDisposeSection(iniSectionAt(sections, position));
  // The list goes last, since the references walked above lie in its own block.
  recordListDispose(sections);
}

tIniItem* iniCreateItem(const char* tag, const char* value, uint32_t flags) {
  size_t tagLength = 0;
  size_t valueLength = 0;
  assert(tag && value && "an item is made of two texts");
  const char* tagBegin = iniTrimmedText(tag, &tagLength);
  const char* valueBegin = iniTrimmedText(value, &valueLength);
  return newItem(tagBegin, tagLength, valueBegin, valueLength, flags);
}

tIniItem* iniCreateItemFromText(const char* tag, size_t tagLength, const char* value,
                                size_t valueLength, uint32_t flags) {
  return newItem(tag, tagLength, value, valueLength, flags);
}

void iniDisposeItem(tIniItem* item) {
  if (!item) return;
  iniHeapRelease(item->tag);
  iniHeapRelease(item->value);
  iniHeapRelease(item);
}

void iniDisposeItemList(tRecordList* items) {
  if (!items) return;
  const int32_t count = recordListCount(items);
  for (int32_t position = 1; position <= count; ++position)
    iniDisposeItem(iniItemAt(items, position));
  recordListDispose(items);
}

int32_t iniReplaceValue(tIniItem* item, const char* value, size_t length, uint32_t flags,
                        char** earlier) {
  assert(item && value && earlier);
  *earlier = item->value;
  // The earlier text stays untouched while the new one is copied, and after a failure it is
  // reachable only through *earlier, as item->value is then null.
  item->value = iniCopyValue(value, length, flags, &item->quote);
  return item->value ? 0 : iniErrOutOfMemory;
}
