// An INI file held in memory: a document with an ordered list of sections,
// each with an ordered list of items (tag and value). The document owns its
// sections, a section its name and items, an item its tag and value; every
// record and text is a separate block of the C heap (iniHeap.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "ini/recordList.h"

// Syntax flags (bits of tIniDocument::flags).
constexpr uint32_t iniFlagAllowEmptyValue = 1;    // "k=" is an item with an empty value
constexpr uint32_t iniFlagStripDoubleQuotes = 2;  // "v" loses its enclosing double quotes
constexpr uint32_t iniFlagStripSingleQuotes = 4;  // 'v' loses its enclosing single quotes
constexpr uint32_t iniFlagExtendedSyntax = 8;     // ':' and ':=' separate too; a "(null)" section
constexpr uint32_t iniDefaultFlags = iniFlagStripDoubleQuotes;

constexpr uint32_t iniPathSize = 256;     // path field, terminator included
constexpr uint32_t iniScratchSize = 256;  // the document's scratch buffer
constexpr int32_t iniNoLine = -1;         // a line number not (yet) known

struct tIniBuffer {
  char* buffer;
  uint32_t capacity;
};

struct tIniSection {
  char* name;  // trimmed
  tRecordList* items;
  int32_t line;  // line of the header; -1 for the "(null)" section
};

struct tIniItem {
  char* tag;    // trimmed
  char* value;  // trimmed, one enclosing pair of quotes removed as the flags say
  int32_t line;
  int32_t quote;  // the quote character removed from the value, 0 when none
};

struct tIniDocument {
  tRecordList* sections;           // in order of first appearance
  tIniSection* currentSection;     // last found by iniFindSection; tried first
  int32_t mergeDuplicateSections;  // repeated headers continue, repeated tags replace
  int32_t caseSensitive;           // 0: names and tags compared with iniCompareNoCase
  int32_t lastItemLine;            // former line of an item whose value a repeated tag replaced
  tIniBuffer* scratch;             // owned; nothing in the library writes to it
  uint32_t flags;
  int32_t firstBadLine;    // first bad line of the last load, -1 for none
  char path[iniPathSize];  // the file last loaded successfully
  uint64_t lastWriteTime;  // its FILETIME (100 ns since 1601-01-01 UTC), 0 when unknown
};

tIniDocument* iniCreateDocument();
void iniDisposeDocument(tIniDocument* document);

tIniSection* iniCreateSection(const char* name);
// The same from a name already trimmed, `length` characters at `name` (no
// terminator needed): what the loader has in hand after the line parse.
tIniSection* iniCreateSectionFromText(const char* name, size_t length);
void iniDisposeSection(tIniSection* section);
void iniDisposeSectionList(tRecordList* sections);

tIniItem* iniCreateItem(const char* tag, const char* value, uint32_t flags);
// The same from a tag and a value already trimmed, given with their lengths.
tIniItem* iniCreateItemFromText(const char* tag, size_t tagLength, const char* value,
                                size_t valueLength, uint32_t flags);
void iniDisposeItem(tIniItem* item);
void iniDisposeItemList(tRecordList* items);

tIniSection* iniFindSection(tIniDocument* document, const char* name);
tIniItem* iniFindItem(const tIniSection* section, int32_t caseSensitive, const char* tag);

// The same lookups with the search done by an index of the list (iniIndex.h)
// rather than by a scan of it; a null index scans.
struct tIniIndex;
tIniSection* iniFindSectionIndexed(tIniDocument* document, const char* name,
                                   const tIniIndex* index);
tIniItem* iniFindItemIndexed(const tIniSection* section, int32_t caseSensitive, const char* tag,
                             const tIniIndex* index);

// Leading white space is ignored on both sides, trailing white space where
// one text is a prefix of the other; -1, 0 or +1. A null text sorts first.
int32_t iniCompareNoCase(const char* a, const char* b);
// The comparison of names and tags that the case-sensitivity setting
// chooses: iniCompareNoCase, or byte by byte when `caseSensitive` is set.
int32_t iniCompareNames(int32_t caseSensitive, const char* a, const char* b);
// Comparisons for recordListFind: the key text against the first text field
// (a section's name, an item's tag) of the record referenced by the slot.
int32_t iniCompareKeyNoCase(const void* key, const void* slot);
int32_t iniCompareKeyExact(const void* key, const void* slot);

// A new text without leading and trailing white space; null when memory is short.
char* iniTrimCopy(const char* text);
// Removes one enclosing pair of quotes from the value and sets `quote`.
void iniStripQuotes(tIniItem* item, uint32_t flags);
// Gives the item the value of a repeated tag, trimmed `length` characters
// at `value`, in a new block of length + 1 bytes with the quotes stripped as
// the flags say. The earlier value is handed back in *earlier, for the
// caller to release; -12, with a null value, when memory is short.
int32_t iniReplaceValue(tIniItem* item, const char* value, size_t length, uint32_t flags,
                        char** earlier);

// The list element at a position read as a record reference; null outside
// the list (the way every caller reads a missing element).
inline tIniSection* iniSectionAt(const tRecordList* sections, int32_t position) {
  tIniSection* section = nullptr;
  recordListGet(sections, position, &section);
  return section;
}

inline tIniItem* iniItemAt(const tRecordList* items, int32_t position) {
  tIniItem* item = nullptr;
  recordListGet(items, position, &item);
  return item;
}
