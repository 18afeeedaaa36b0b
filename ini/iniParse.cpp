#include "ini/iniParse.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ini/iniChar.h"
#include "ini/internal/iniHeap.h"
#include "ini/iniLineReason.h"
#include "ini/iniMerge.h"
#include "ini/iniObserver.h"
#include "ini/iniResult.h"
#include "ini/internal/iniDocumentBuild.h"
#include "ini/internal/iniFindIndexed.h"
#include "ini/internal/iniIndex.h"
#include "ini/internal/iniLimits.h"
#include "ini/internal/iniNameSieve.h"
#include "ini/internal/iniParser.h"
#include "ini/internal/lineReaderCounted.h"

namespace {
// A piece of a line by its ends, as the loader works with it.
struct tIniLineText {
  const char* begin;
  const char* end;
};

tIniLineText pieceOf(const char* line, const tIniLineSpan& span) {
  return {line + span.offset, line + span.offset + span.length};
}

tIniLineSpan spanOf(const char* line, const char* begin, const char* end) {
  return {static_cast<size_t>(begin - line), static_cast<size_t>(end - begin)};
}

void deliver(char* destination, const char* line, const tIniLineSpan& span) {
  if (!destination) return;
  std::memcpy(destination, line + span.offset, span.length);
  destination[span.length] = '\0';
}

// The line has its length, and no terminator need follow it: every search
// stops at its end.
const char* skipSpace(const char* text, const char* end) {
  while (text < end && iniIsSpace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

#if defined(__SSE2__)
// Sixteen characters at a time, within the line: the separator or the
// bracket mostly lies in the first sixteen, where a call to memchr would
// cost more than the search.
const char* findByte(const char* text, const char* end, char byte) {
  constexpr ptrdiff_t blockSize = sizeof(__m128i);
  const __m128i wanted = _mm_set1_epi8(byte);
  for (; end - text >= blockSize; text += blockSize) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    if (mask) return text + __builtin_ctz(mask);
  }
  for (; text < end; ++text)
    if (*text == byte) return text;
  return nullptr;
}
#else
// memchr is not given an empty range: its pointer may then be null.
const char* findByte(const char* text, const char* end, char byte) {
  return text < end ? static_cast<const char*>(std::memchr(text, byte, end - text)) : nullptr;
}
#endif

const char* findSeparator(int32_t extended, const char* text, const char* end) {
  if (!extended) return findByte(text, end, '=');
  for (; text < end; ++text)
    if (*text == '=' || *text == ':') return text;
  return nullptr;
}

// The header's name, of the text from `text` (after the '[') to `end`, as
// a span of `line`; 1 (iniLineSection), or 3 (iniLineBad) with its reason.
int32_t splitSectionHeader(const char* line, const char* text, const char* end,
                           tIniLineSpans* spans) {
  const char* begin = skipSpace(text, end);
  const char* close = findByte(begin, end, ']');
  if (!close) {
    spans->reason = iniBadLineUnclosedHeader;
    return iniLineBad;
  }
  const char* nameEnd = iniTrimEnd(begin, close);
  if (nameEnd == begin) {
    spans->reason = iniBadLineEmptyHeader;
    return iniLineBad;
  }
  spans->name = spanOf(line, begin, nameEnd);
  return iniLineSection;
}
}  // namespace

int32_t iniParseSectionHeader(const char* text, char* name) {
  assert(text);
  tIniLineSpans spans;
  const int32_t lineClass = splitSectionHeader(text, text, text + std::strlen(text), &spans);
  if (lineClass == iniLineSection) deliver(name, text, spans.name);
  return lineClass;
}

int32_t iniSplitLineSpans(int32_t extended, const char* line, size_t length, tIniLineSpans* spans) {
  assert((line || length == 0) && spans);
  const char* end = line + length;
  const char* s = skipSpace(line, end);
  if (s < end && *s == ';') return iniLineComment;
  if (s < end && *s == '[') return splitSectionHeader(line, s + 1, end, spans);
  const char* separator = findSeparator(extended, s, end);
  if (!separator) {
    spans->reason = s == end ? iniBadLineBlank : iniBadLineNoSeparator;
    return iniLineBad;
  }
  const char* tagEnd = iniTrimEnd(s, separator);
  if (tagEnd == s) {
    spans->reason = iniBadLineEmptyTag;
    return iniLineBad;
  }
  const char* after = separator + 1;
  if (extended && *separator == ':' && after < end && *after == '=') ++after;
  const char* valueBegin = skipSpace(after, end);
  const char* valueEnd = iniTrimEnd(valueBegin, end);
  spans->tag = spanOf(line, s, tagEnd);
  spans->value = spanOf(line, valueBegin, valueEnd);
  return valueEnd == valueBegin ? iniLineEmptyValue : iniLineItem;
}

int32_t iniParseLine(int32_t extended, const char* line, char* sectionName, char* tag,
                     char* value) {
  tIniLineSpans spans;
  const int32_t lineClass = iniSplitLineSpans(extended, line, std::strlen(line), &spans);
  if (lineClass == iniLineSection) {
    deliver(sectionName, line, spans.name);
  } else if (lineClass == iniLineItem || lineClass == iniLineEmptyValue) {
    deliver(tag, line, spans.tag);
    deliver(value, line, spans.value);
  }
  return lineClass;
}

uint32_t iniGrowLineCapacity(uint32_t capacity) {
  if (capacity == 0 || capacity > iniLineBufferLimit() / 2) return 0;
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

// The indexes of one load: its sections by name, and the items of every
// section by tag. They serve only the lookups of duplicates, and nothing
// else changes the lists while the load runs. When memory for them is short
// they are dropped and the load goes on with plain scans, which find the same
// records.
struct tLoadIndex {
  tIniIndex sections;
  tIniIndex items;
  bool usable;
  // The sieves of every section's name and of the tags of `sieved`, the
  // section made last, whose items have all been added while it was the
  // current one (after a header that continues another section it is not,
  // and its sieve then waits): a name that neither holds is looked up no
  // further.
  tIniNameSieve names;
  tIniNameSieve tags;
  const tIniSection* sieved;
  // The sections are counted in their table but not placed in it yet: as
  // long as the sieve holds every name and has not been unsure of one, no
  // header needs the index, and placing the sections would be for nothing.
  bool sectionsWaiting;
};

void releaseIndex(tLoadIndex& index) {
  iniIndexRelease(&index.sections);
  iniIndexRelease(&index.items);
  index.usable = false;
}

// The index of a list that holds enough records to be worth it and whose
// records are placed in it, else null.
const tIniIndex* indexOf(const tLoadIndex& index, const tIniIndex& part, const tRecordList* list,
                         bool waiting) {
  return index.usable && !waiting && recordListCount(list) > iniIndexFromCount ? &part : nullptr;
}

// No slot of the index is known for an add.
constexpr uint32_t noSlot = UINT32_MAX;

// Places every record of `list` in its index, each name hashed.
void placeAll(tIniIndex& part, const void* owner, const tRecordList* list) {
  const int32_t count = recordListCount(list);
  for (int32_t position = 1; position <= count; ++position) {
    void* listed = nullptr;
    recordListGet(list, position, &listed);
    iniIndexPlace(&part, owner, listed, iniIndexHash(*static_cast<const char* const*>(listed)));
  }
}

// Places the sections that wait, when the index is to answer for them.
void placeSections(tLoadIndex& index, const tRecordList* sections) {
  if (!index.sectionsWaiting) return;
  index.sectionsWaiting = false;
  if (index.usable) placeAll(index.sections, nullptr, sections);
}

// Keeps the index of `list` up to date after `record` was appended to it,
// once the list holds more than iniIndexFromCount records (see
// indexAppended): `hash` is the record's name's, wanted only when the list
// was indexed before (see hashIfIndexed), and `slot` the one where the
// lookup of the name ended in the index (see iniIndexFindSlot), or noSlot
// when it was not looked up there. A list that has just become worth
// indexing is counted in the table whole, and placed in it whole unless
// `waiting` is given: its records then wait while the sieve holds all
// their names (see placeSections), and are placed whole when it no longer
// does.
void indexAppendedToIndexed(tLoadIndex& index, tIniIndex& part, const void* owner,
                            tRecordList* list, void* record, uint32_t hash, uint32_t slot,
                            bool* waiting) {
  const int32_t count = recordListCount(list);
  const bool first = count == iniIndexFromCount + 1;
  const bool waits = waiting && (first || *waiting);
  if (!first && !waits) {
    const int32_t added = slot == noSlot ? iniIndexAddHashed(&part, owner, record, hash)
                                         : iniIndexAddAt(&part, owner, record, hash, slot);
    if (!added) releaseIndex(index);
    return;
  }
  // The table's memory is taken as it always was, whether or not the
  // records are placed in it yet: one more slot counted per record.
  for (int32_t counted = first ? count : 1; counted > 0; --counted) {
    if (!iniIndexReserve(&part)) {
      releaseIndex(index);
      return;
    }
  }
  if (waits) {
    *waiting = iniNameSieveHoldsAll(count);
    if (*waiting) return;
  }
  placeAll(part, owner, list);
}

// The same for every append: most lists are too short for their index to
// count them, which the loader tells here without a call.
inline void indexAppended(tLoadIndex& index, tIniIndex& part, const void* owner, tRecordList* list,
                          void* record, uint32_t hash, uint32_t slot, bool* waiting) {
  if (index.usable && recordListCount(list) > iniIndexFromCount)
    indexAppendedToIndexed(index, part, owner, list, record, hash, slot, waiting);
}

// The hash of a name that is looked up in an index and added to it, made
// once for both; none for a list that is not indexed.
uint32_t hashIfIndexed(const tIniIndex* indexed, const char* name, size_t length) {
  return indexed ? iniIndexHashTrimmed(name, length) : 0;
}

// The section a header names, looked up as iniFindSection does, which
// makes it the document's current one. Merged names are unique, so an
// index alone answers what the section cache would, without the
// comparison the cache costs every header. *slot is where the index's
// probe ended, noSlot when it was not asked.
tIniSection* findSection(tIniDocument* document, const tIniIndex* indexed, const char* name,
                         uint32_t hash, uint32_t* slot) {
  if (!indexed) return iniFindSectionIndexed(document, name, nullptr, 0);
  tIniSection* section = static_cast<tIniSection*>(
      iniIndexFindSlot(indexed, nullptr, name, hash, document->caseSensitive, slot));
  if (section) document->currentSection = section;
  return section;
}

// Appends a new section named by `length` characters at `name`, whose hash
// hashIfIndexed gave and whose lookup ended at `slot` of the index (noSlot
// for none); null when memory is short.
tIniSection* appendSection(tIniDocument* document, tLoadIndex& index, const char* name,
                           size_t length, uint32_t hash, uint32_t slot) {
  tIniSection* section = iniCreateSectionFromText(name, length);
  if (section && !recordListAppend(document->sections, &section)) {
    iniDisposeSection(section);
    return nullptr;
  }
  if (!section) return nullptr;
  indexAppended(index, index.sections, nullptr, document->sections, section, hash, slot,
                &index.sectionsWaiting);
  if (iniNameSieveHoldsAll(recordListCount(document->sections)))
    iniNameSieveAdd(index.names, iniNameSieveBit(name, length));
  iniNameSieveClear(index.tags);
  index.sieved = section;
  return section;
}

// Whether the tag of `length` characters begins a continuation run, the
// only case in which the merge after the load has anything to do. Its
// number is 1, so it ends in the digit 1 (after any zeros), which most
// tags don't, numbered ones included.
bool beginsRun(const char* tag, size_t length) {
  if (length == 0 || tag[length - 1] != '1') return false;
  int32_t isContinuation = 0;
  int32_t number = 0;
  iniParseLineSuffix(tag, &isContinuation, &number, nullptr, 0);
  return isContinuation && number == 1;
}

// `tag` is terminated in the line; the value is given by its pieces.
int32_t storeItem(tIniDocument* document, tLoadIndex& index, tIniSection* current, const char* tag,
                  const tIniLineText& tagPiece, const tIniLineText& value, int32_t line,
                  bool* runsBegin, const tIniObserver* observer) {
  assert(current && "an item line is stored only once it has a section");
  const size_t valueLength = static_cast<size_t>(value.end - value.begin);
  const size_t tagLength = static_cast<size_t>(tagPiece.end - tagPiece.begin);
  // Only a sieve that holds all the section's tags tells.
  const bool sieved =
      index.sieved == current && iniNameSieveHoldsAll(recordListCount(current->items));
  const uint32_t tagBit = sieved ? iniNameSieveBit(tag, tagLength) : 0;
  const tIniIndex* indexed = indexOf(index, index.items, current->items, false);
  const uint32_t hash = hashIfIndexed(indexed, tag, tagLength);
  uint32_t slot = noSlot;
  if (document->mergeDuplicateSections) {
    // A lookup by the current section's name would give the current section
    // itself, since merged names are unique, and make it the document's
    // current one; that is all it is needed for.
    document->currentSection = current;
    tIniItem* existing = nullptr;
    if (!sieved || iniNameSieveMayHold(index.tags, tagBit))
      existing = indexed ? static_cast<tIniItem*>(iniIndexFindSlot(indexed, current, tag, hash,
                                                                   document->caseSensitive, &slot))
                         : iniFindItemIndexed(current, document->caseSensitive, tag, nullptr, 0);
    if (existing) {
      document->lastItemLine = existing->line;
      // The earlier value goes once the account has it.
      char* earlier = nullptr;
      if (iniReplaceValue(existing, value.begin, valueLength, document->flags, &earlier) < 0) {
        iniHeapRelease(earlier);
        return iniErrOutOfMemory;
      }
      existing->line = line;
      if (observer && observer->replaced)
        observer->replaced(observer->context, line, current, tag, existing, document->lastItemLine,
                           earlier);
      iniHeapRelease(earlier);
      return 0;
    }
  }
  tIniItem* item = iniCreateItemFromText(tag, tagLength, value.begin, valueLength, document->flags);
  if (!item) return iniErrOutOfMemory;
  if (!recordListAppend(current->items, &item)) {
    iniDisposeItem(item);
    return iniErrOutOfMemory;
  }
  item->line = line;
  if (!*runsBegin && beginsRun(item->tag, tagLength)) *runsBegin = true;
  if (document->mergeDuplicateSections) {
    indexAppended(index, index.items, current, current->items, item, hash, slot, nullptr);
    if (sieved && iniNameSieveHoldsAll(recordListCount(current->items)))
      iniNameSieveAdd(index.tags, tagBit);
  }
  if (observer && observer->item) observer->item(observer->context, line, current, item);
  return 0;
}

// Reads one whole line: where it lies whole in the reader's buffer and
// would fit the line buffer, it is taken there without a copy; otherwise it
// is read into buffers.line, the buffers grown as it needs. *line is where
// it is, its length in *length.
int32_t readWholeLine(tLineReader* reader, tLineBuffers& buffers, int32_t* endOfInput, char** line,
                      size_t* length) {
  int32_t stored = 0;
  if (lineReaderTakeBuffered(reader, static_cast<int32_t>(buffers.capacity - 1), line, &stored)) {
    *endOfInput = 0;
    *length = static_cast<size_t>(stored);
    return 0;
  }
  *line = buffers.line;
  int32_t lineComplete = 0;
  int32_t result =
      lineReaderReadCounted(reader, buffers.line, static_cast<int32_t>(buffers.capacity - 1),
                            endOfInput, &lineComplete, &stored);
  *length = static_cast<size_t>(stored);
  while (result >= 0 && !lineComplete && !*endOfInput) {
    // The line filled capacity - 1 characters: read on right after them,
    // into the half that the doubling adds.
    const uint32_t filled = buffers.capacity - 1;
    if (!growBuffers(buffers)) return iniErrOutOfMemory;
    result = lineReaderReadCounted(reader, buffers.line + filled,
                                   static_cast<int32_t>(buffers.capacity / 2), endOfInput,
                                   &lineComplete, &stored);
    *length = filled + static_cast<size_t>(stored);
  }
  *line = buffers.line;  // where the growth moved it
  return result;
}

// The pieces of a line are taken from the line itself (in the line buffer
// or the reader's): a name or a tag is terminated in place (the line is not
// needed after its parse), so that each text is copied once, from the line
// into its own block. The
// three output buffers are still allocated and grown with the line buffer,
// as the heap calls of a load are the document model's.
char* terminate(const tIniLineText& piece) {
  char* begin = const_cast<char*>(piece.begin);
  begin[piece.end - piece.begin] = '\0';
  return begin;
}

int32_t parseLines(tIniDocument* document, tLineReader* reader, tLineBuffers& buffers,
                   tLoadIndex& index, bool* runsBegin, const tIniObserver* observer) {
  const int32_t extended = (document->flags & iniFlagExtendedSyntax) != 0;
  tIniSection* current = nullptr;
  for (;;) {
    int32_t endOfInput = 0;
    char* lineText = nullptr;
    size_t length = 0;
    const int32_t result = readWholeLine(reader, buffers, &endOfInput, &lineText, &length);
    if (result < 0) return result;
    if (endOfInput) return 0;
    const int32_t line = reader->lineCount;
    if (observer && observer->line) {
      // The text lies just before its line end.
      const int32_t lineEnd = lineReaderLastLineEnd(reader);
      const int64_t offset = lineReaderLineEndOffset(reader) - static_cast<int64_t>(length);
      observer->line(observer->context, line, lineText, lineEnd, offset);
    }

    tIniLineSpans spans;
    int32_t lineClass = iniSplitLineSpans(extended, lineText, length, &spans);
    const bool dropped =
        lineClass == iniLineEmptyValue && !(document->flags & iniFlagAllowEmptyValue);
    if (lineClass == iniLineEmptyValue) lineClass = dropped ? iniLineBad : iniLineItem;

    if (lineClass == iniLineSection) {
      const char* text = terminate(pieceOf(lineText, spans.name));
      const size_t nameLength = spans.name.length;
      const bool lookedUp = document->mergeDuplicateSections &&
                            (!iniNameSieveHoldsAll(recordListCount(document->sections)) ||
                             iniNameSieveMayHold(index.names, iniNameSieveBit(text, nameLength)));
      if (lookedUp) placeSections(index, document->sections);
      const tIniIndex* indexed =
          indexOf(index, index.sections, document->sections, index.sectionsWaiting);
      const uint32_t hash = hashIfIndexed(indexed, text, nameLength);
      uint32_t slot = noSlot;
      tIniSection* found = lookedUp ? findSection(document, indexed, text, hash, &slot) : nullptr;
      current = found ? found : appendSection(document, index, text, nameLength, hash, slot);
      if (!current) return iniErrOutOfMemory;
      if (observer && observer->section)
        observer->section(observer->context, line, text, current, found != nullptr, current->line);
      current->line = line;
    } else if (lineClass == iniLineItem) {
      const tIniLineText tag = pieceOf(lineText, spans.tag);
      const tIniLineText value = pieceOf(lineText, spans.value);
      if (!current) {
        if (!extended) {  // neither stored nor bad
          if (observer && observer->outside)
            observer->outside(observer->context, line, terminate(tag), terminate(value));
          continue;
        }
        const size_t nameLength = std::strlen(iniNullSectionName);
        current = appendSection(
            document, index, iniNullSectionName, nameLength,
            hashIfIndexed(indexOf(index, index.sections, document->sections, index.sectionsWaiting),
                          iniNullSectionName, nameLength),
            noSlot);
        if (!current) return iniErrOutOfMemory;
      }
      const int32_t stored = storeItem(document, index, current, terminate(tag), tag, value, line,
                                       runsBegin, observer);
      if (stored < 0) return stored;
    } else if (lineClass == iniLineBad) {
      if (document->firstBadLine == iniNoLine) document->firstBadLine = line;
      if (observer && dropped && observer->dropped)
        observer->dropped(observer->context, line, current,
                          terminate(pieceOf(lineText, spans.tag)));
      else if (observer && !dropped && observer->badLine)
        observer->badLine(observer->context, line, current, lineText, spans.reason);
    }
  }
}
}  // namespace

int32_t iniParse(tIniDocument* document, tLineReader* reader) {
  return iniParseObserved(document, reader, nullptr);
}

int32_t iniParseObserved(tIniDocument* document, tLineReader* reader,
                         const tIniObserver* observer) {
  // No document, or the reader that could not be created, is what a load
  // reports for memory that was short.
  if (!document || !reader) return iniErrOutOfMemory;
  resetDocument(document);
  tLineBuffers buffers = {};
  // Only merging looks records up while the load runs.
  tLoadIndex index = {};
  index.usable = document->mergeDuplicateSections != 0;
  // Without an item whose tag begins a run the merge would find none.
  bool runsBegin = false;
  int32_t result = allocateBuffers(buffers)
                       ? parseLines(document, reader, buffers, index, &runsBegin, observer)
                       : iniErrOutOfMemory;
  releaseIndex(index);
  releaseBuffers(buffers);
  if (result == 0 && runsBegin) result = iniMergeContinuationsObserved(document, observer);
  return result;
}
