#include "ini/iniDocument.h"

#include <cstring>

#include "ini/iniChar.h"
#include "ini/iniHeap.h"
#include "ini/iniIndex.h"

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
  iniDisposeSectionList(document->sections);
  if (document->scratch) iniHeapRelease(document->scratch->buffer);
  iniHeapRelease(document->scratch);
  iniHeapRelease(document);
}

tIniSection* iniSectionAt(const tRecordList* sections, int32_t position) {
  tIniSection* section = nullptr;
  recordListGet(sections, position, &section);
  return section;
}

tIniItem* iniItemAt(const tRecordList* items, int32_t position) {
  tIniItem* item = nullptr;
  recordListGet(items, position, &item);
  return item;
}

tIniSection* iniCreateSection(const char* name) {
  tIniSection* section = static_cast<tIniSection*>(iniHeapAllocateZeroed(1, sizeof(tIniSection)));
  if (!section) return nullptr;
  section->items = recordListCreate();
  section->name = section->items ? iniTrimCopy(name) : nullptr;
  if (!section->name) {
    iniDisposeSection(section);
    return nullptr;
  }
  section->line = iniNoLine;
  return section;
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
  recordListDispose(sections);
}

tIniItem* iniCreateItem(const char* tag, const char* value, uint32_t flags) {
  tIniItem* item = static_cast<tIniItem*>(iniHeapAllocateZeroed(1, sizeof(tIniItem)));
  if (!item) return nullptr;
  item->tag = iniTrimCopy(tag);
  item->value = item->tag ? iniTrimCopy(value) : nullptr;
  if (!item->value) {
    iniDisposeItem(item);
    return nullptr;
  }
  iniStripQuotes(item, flags);
  item->line = iniNoLine;
  return item;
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

char* iniTrimCopy(const char* text) {
  if (!text) return nullptr;
  const char* begin = iniSkipSpace(text);
  const char* end = iniTrimEnd(begin, begin + std::strlen(begin));
  const size_t length = static_cast<size_t>(end - begin);
  char* copy = static_cast<char*>(iniHeapAllocate(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, begin, length);
  copy[length] = '\0';
  return copy;
}

void iniStripQuotes(tIniItem* item, uint32_t flags) {
  if (!item) return;
  item->quote = 0;
  char* value = item->value;
  if (!value) return;
  const size_t length = std::strlen(value);
  if (length < 2) return;
  const char first = value[0];
  const char last = value[length - 1];
  int32_t quote = 0;
  if ((flags & iniFlagStripDoubleQuotes) && first == '"' && last == '"')
    quote = '"';
  else if ((flags & iniFlagStripSingleQuotes) && first == '\'' && last == '\'')
    quote = '\'';
  if (!quote) return;
  std::memmove(value, value + 1, length - 2);
  value[length - 2] = '\0';
  item->quote = quote;
}

namespace {
bool restIsSpace(const char* text) { return *iniSkipSpace(text) == '\0'; }

int32_t compareExact(const char* a, const char* b) {
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  const int diff = std::strcmp(a, b);
  return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

// The first field of both record kinds is their key text.
const char* keyOfSlot(const void* slot) {
  const void* record = *static_cast<const void* const*>(slot);
  return record ? *static_cast<const char* const*>(record) : nullptr;
}

tRecordListCompare keyComparison(int32_t caseSensitive) {
  return caseSensitive ? iniCompareKeyExact : iniCompareKeyNoCase;
}
}  // namespace

int32_t iniCompareNoCase(const char* a, const char* b) {
  if (a) a = iniSkipSpace(a);
  if (b) b = iniSkipSpace(b);
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a);
    unsigned char cb = static_cast<unsigned char>(*b);
    // Equal bytes need no case folding; most compared names share a prefix.
    if (ca == cb) {
      if (!ca) return 0;
      continue;
    }
    if (!cb) return restIsSpace(a) ? 0 : 1;
    if (!ca) return restIsSpace(b) ? 0 : -1;
    ca = iniToUpper(ca);
    cb = iniToUpper(cb);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
}

int32_t iniCompareKeyNoCase(const void* key, const void* slot) {
  return iniCompareNoCase(static_cast<const char*>(key), keyOfSlot(slot));
}

int32_t iniCompareKeyExact(const void* key, const void* slot) {
  return compareExact(static_cast<const char*>(key), keyOfSlot(slot));
}

int32_t iniCompareNames(int32_t caseSensitive, const char* a, const char* b) {
  return caseSensitive ? compareExact(a, b) : iniCompareNoCase(a, b);
}

tIniSection* iniFindSection(tIniDocument* document, const char* name) {
  return iniFindSectionIndexed(document, name, nullptr);
}

tIniItem* iniFindItem(const tIniSection* section, int32_t caseSensitive, const char* tag) {
  return iniFindItemIndexed(section, caseSensitive, tag, nullptr);
}

tIniSection* iniFindSectionIndexed(tIniDocument* document, const char* name,
                                   const tIniIndex* index) {
  if (!document || !name) return nullptr;
  tIniSection* cached = document->currentSection;
  if (cached && iniCompareNames(document->caseSensitive, name, cached->name) == 0) return cached;
  tIniSection* section =
      index ? static_cast<tIniSection*>(iniIndexFind(index, nullptr, name, document->caseSensitive))
            : iniSectionAt(
                  document->sections,
                  recordListFind(document->sections, name, keyComparison(document->caseSensitive)));
  if (section) document->currentSection = section;
  return section;
}

tIniItem* iniFindItemIndexed(const tIniSection* section, int32_t caseSensitive, const char* tag,
                             const tIniIndex* index) {
  if (!section || !tag) return nullptr;
  if (index) return static_cast<tIniItem*>(iniIndexFind(index, section, tag, caseSensitive));
  return iniItemAt(section->items,
                   recordListFind(section->items, tag, keyComparison(caseSensitive)));
}
