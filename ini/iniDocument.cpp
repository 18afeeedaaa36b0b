#include "ini/iniDocument.h"

#include <cstring>

#include "ini/iniChar.h"
#include "ini/iniHeap.h"
#include "ini/iniIndex.h"
#include "ini/iniResult.h"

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

namespace {
// A new text of `length` characters at `text`, terminated; null when memory
// is short.
char* copyText(const char* text, size_t length) {
  char* copy = static_cast<char*>(iniHeapAllocate(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Where the trimmed text of `text` begins; its length in `length`.
const char* trimmed(const char* text, size_t* length) {
  const char* begin = iniSkipSpace(text);
  *length = static_cast<size_t>(iniTrimEnd(begin, begin + std::strlen(begin)) - begin);
  return begin;
}

// The quote character that encloses the value, as the flags choose it; 0
// when none does.
int32_t enclosingQuote(const char* value, size_t length, uint32_t flags) {
  if (length < 2) return 0;
  const char first = value[0];
  const char last = value[length - 1];
  if ((flags & iniFlagStripDoubleQuotes) && first == '"' && last == '"') return '"';
  if ((flags & iniFlagStripSingleQuotes) && first == '\'' && last == '\'') return '\'';
  return 0;
}

// A new block of length + 1 bytes holding the value without the quotes
// that enclose it (which *quote receives, 0 for none): the size that a
// trimmed copy of the whole value takes, so that stripping the quotes
// changes nothing in what the heap is asked for.
char* copyValue(const char* value, size_t length, uint32_t flags, int32_t* quote) {
  char* copy = static_cast<char*>(iniHeapAllocate(length + 1));
  if (!copy) return nullptr;
  *quote = enclosingQuote(value, length, flags);
  const size_t skipped = *quote ? 1 : 0;
  const size_t kept = *quote ? length - 2 : length;
  std::memcpy(copy, value + skipped, kept);
  copy[kept] = '\0';
  return copy;
}

// A null text makes no name or tag, and so no record.
tIniSection* newSection(const char* name, size_t length) {
  tIniSection* section = static_cast<tIniSection*>(iniHeapAllocateZeroed(1, sizeof(tIniSection)));
  if (!section) return nullptr;
  section->items = recordListCreate();
  section->name = section->items && name ? copyText(name, length) : nullptr;
  if (!section->name) {
    iniDisposeSection(section);
    return nullptr;
  }
  section->line = iniNoLine;
  return section;
}

tIniItem* newItem(const char* tag, size_t tagLength, const char* value, size_t valueLength,
                  uint32_t flags) {
  tIniItem* item = static_cast<tIniItem*>(iniHeapAllocateZeroed(1, sizeof(tIniItem)));
  if (!item) return nullptr;
  item->tag = tag ? copyText(tag, tagLength) : nullptr;
  item->value = item->tag && value ? copyValue(value, valueLength, flags, &item->quote) : nullptr;
  if (!item->value) {
    iniDisposeItem(item);
    return nullptr;
  }
  item->line = iniNoLine;
  return item;
}
}  // namespace

tIniSection* iniCreateSection(const char* name) {
  size_t length = 0;
  const char* begin = name ? trimmed(name, &length) : nullptr;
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
  recordListDispose(sections);
}

tIniItem* iniCreateItem(const char* tag, const char* value, uint32_t flags) {
  size_t tagLength = 0;
  size_t valueLength = 0;
  const char* tagBegin = tag ? trimmed(tag, &tagLength) : nullptr;
  const char* valueBegin = value ? trimmed(value, &valueLength) : nullptr;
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

char* iniTrimCopy(const char* text) {
  if (!text) return nullptr;
  size_t length = 0;
  const char* begin = trimmed(text, &length);
  return copyText(begin, length);
}

void iniStripQuotes(tIniItem* item, uint32_t flags) {
  if (!item) return;
  item->quote = 0;
  char* value = item->value;
  if (!value) return;
  const size_t length = std::strlen(value);
  const int32_t quote = enclosingQuote(value, length, flags);
  if (!quote) return;
  std::memmove(value, value + 1, length - 2);
  value[length - 2] = '\0';
  item->quote = quote;
}

int32_t iniReplaceValue(tIniItem* item, const char* value, size_t length, uint32_t flags,
                        char** earlier) {
  *earlier = item->value;
  item->value = copyValue(value, length, flags, &item->quote);
  return item->value ? 0 : iniErrOutOfMemory;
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

namespace {
// The record of the first slot whose key text matches `name` by the
// comparison the setting chooses, or null: what recordListFind finds with
// iniCompareKeyExact or iniCompareKeyNoCase, without a call through a
// pointer for every record.
void* findByKey(const tRecordList* list, const char* name, int32_t caseSensitive) {
  const int32_t count = recordListCount(list);
  for (int32_t position = 1; position <= count; ++position) {
    const void* slot = recordListSlot(list, position);
    if (iniCompareNames(caseSensitive, name, keyOfSlot(slot)) == 0)
      return *static_cast<void* const*>(slot);
  }
  return nullptr;
}
}  // namespace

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
  tIniSection* section = static_cast<tIniSection*>(
      index ? iniIndexFind(index, nullptr, name, document->caseSensitive)
            : findByKey(document->sections, name, document->caseSensitive));
  if (section) document->currentSection = section;
  return section;
}

tIniItem* iniFindItemIndexed(const tIniSection* section, int32_t caseSensitive, const char* tag,
                             const tIniIndex* index) {
  if (!section || !tag) return nullptr;
  if (index) return static_cast<tIniItem*>(iniIndexFind(index, section, tag, caseSensitive));
  return static_cast<tIniItem*>(findByKey(section->items, tag, caseSensitive));
}
