#include "ini/iniMerge.h"

#include <cassert>
#include <cstring>

#include "ini/internal/iniHeap.h"
#include "ini/iniObserver.h"
#include "ini/iniResult.h"

namespace {
// The first occurrence of the marker in the tag, or null. Tags are short, so
// a plain loop beats a general substring search.
const char* findMarker(const char* tag) {
  const char first = iniContinuationMarker[0];
  const size_t length = std::strlen(iniContinuationMarker);
  for (const char* p = tag; *p; ++p)
    if (*p == first && std::strncmp(p, iniContinuationMarker, length) == 0) return p;
  return nullptr;
}
}  // namespace

int32_t iniParseLineSuffix(const char* tag, int32_t* isContinuation, int32_t* number, char* baseTag,
                           uint32_t baseTagSize) {
  assert(tag && "every item has a tag");
  if (isContinuation) *isContinuation = 0;
  const char* marker = findMarker(tag);
  if (!marker) return -1;
  const char* digits = marker + std::strlen(iniContinuationMarker);
  if (*digits == '\0') return -1;
  int64_t value = 0;
  for (const char* p = digits; *p; ++p) {
    if (*p < '0' || *p > '9') return -1;
    value = value * 10 + (*p - '0');
    if (value > INT32_MAX) return -1;
  }
  const size_t baseLength = static_cast<size_t>(marker - tag);
  if (isContinuation) *isContinuation = 1;
  if (number) *number = static_cast<int32_t>(value);
  if (baseTag && baseTagSize > 0) {
    const size_t copied = baseLength < baseTagSize - 1 ? baseLength : baseTagSize - 1;
    std::memcpy(baseTag, tag, copied);
    baseTag[copied] = '\0';
  }
  return static_cast<int32_t>(baseLength);
}

int32_t iniFindContinuationRun(const tIniSection* section, int32_t start, int32_t* first,
                               int32_t* last) {
  assert(first && last && "the bounds are the answer");
  if (!section) return 0;
  const int32_t count = recordListCount(section->items);
  if (start < 1) start = 1;
  int32_t runFirst = 0;
  int32_t runLast = 0;
  for (int32_t position = start; position <= count; ++position) {
    const tIniItem* item = iniItemAt(section->items, position);
    int32_t isContinuation = 0;
    int32_t number = 0;
    if (item) iniParseLineSuffix(item->tag, &isContinuation, &number, nullptr, 0);
    if (isContinuation && number == 1) {
      if (runFirst) break;  // the next run begins here
      runFirst = runLast = position;
    } else if (isContinuation) {
      if (runFirst) runLast = position;
    } else if (runFirst) {
      break;
    }
  }
  if (!runFirst) return 0;
  *first = runFirst;
  *last = runLast;
  return 1;
}

int32_t iniMergeContinuationRun(tIniSection* section, int32_t first, int32_t last) {
  assert(section && "a run is merged within its section");
  if (first < 1 || last < first || last > recordListCount(section->items)) return iniErrOutOfMemory;
  size_t total = 0;
  for (int32_t position = first; position <= last; ++position) {
    const tIniItem* item = iniItemAt(section->items, position);
    const size_t length = item && item->value ? std::strlen(item->value) : 0;
    // Not reached: the values are blocks of one address space, each owned by
    // one item and ended by its NUL, so their lengths add up to less than
    // SIZE_MAX. Kept so that a list holding one item twice, which breaks the
    // document's ownership, still cannot lead to a short allocation.
    if (length > SIZE_MAX - 1 - total) return iniErrOutOfMemory;
    total += length;
  }
  char* joined = static_cast<char*>(iniHeapAllocate(total + 1));
  if (!joined) return iniErrOutOfMemory;
  char* end = joined;
  for (int32_t position = first; position <= last; ++position) {
    const tIniItem* item = iniItemAt(section->items, position);
    if (!item || !item->value) continue;
    const size_t length = std::strlen(item->value);
    std::memcpy(end, item->value, length);
    end += length;
  }
  *end = '\0';

  tIniItem* head = iniItemAt(section->items, first);
  // The base tag is the text before the first marker, whether or not the
  // head is a continuation tag ("A Line1x" gives "A"); a tag without the
  // marker is kept whole. It is taken at its full length rather than cut to
  // a fixed buffer: a long base tag stays the tag it was written as.
  const char* marker = head && head->tag ? findMarker(head->tag) : nullptr;
  const size_t tagLength = marker              ? static_cast<size_t>(marker - head->tag)
                           : head && head->tag ? std::strlen(head->tag)
                                               : 0;
  char* baseTag = head ? static_cast<char*>(iniHeapAllocate(tagLength + 1)) : nullptr;
  if (!baseTag) {
    iniHeapRelease(joined);
    return iniErrOutOfMemory;
  }
  if (tagLength) std::memcpy(baseTag, head->tag, tagLength);
  baseTag[tagLength] = '\0';

  iniHeapRelease(head->value);
  head->value = joined;
  iniHeapRelease(head->tag);
  head->tag = baseTag;
  // The pieces after the head go in list order, then the items after the
  // run move up once: the list is shifted once per run, not once per piece.
  for (int32_t position = first + 1; position <= last; ++position)
    iniDisposeItem(iniItemAt(section->items, position));
  if (last > first) recordListRemoveRange(section->items, first + 1, last - first);
  return 0;
}

int32_t iniMergeContinuations(tIniDocument* document) {
  return iniMergeContinuationsObserved(document, nullptr);
}

int32_t iniMergeContinuationsObserved(tIniDocument* document, const tIniObserver* observer) {
  if (!document) return iniErrOutOfMemory;
  const int32_t count = recordListCount(document->sections);
  for (int32_t position = 1; position <= count; ++position) {
    tIniSection* section = iniSectionAt(document->sections, position);
    int32_t first = 0;
    int32_t last = 0;
    int32_t found = iniFindContinuationRun(section, 1, &first, &last);
    while (found) {
      if (observer && observer->run) observer->run(observer->context, section, first, last);
      if (iniMergeContinuationRun(section, first, last) < 0) return iniErrOutOfMemory;
      found = iniFindContinuationRun(section, first + 1, &first, &last);
    }
  }
  return 0;
}
