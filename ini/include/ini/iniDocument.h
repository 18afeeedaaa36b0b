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

// The document record's own fixed sizes, which its callers know it by: a
// path of at most 255 characters and its terminator (a longer one is cut, as
// the field names the file for information only), and a scratch buffer that
// every document carries.
constexpr uint32_t iniPathSize = 256;
constexpr uint32_t iniScratchSize = 256;
constexpr int32_t iniNoLine = -1;  // a line number not (yet) known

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

// Creation gives null when memory is short and then keeps nothing;
// disposal accepts null and releases what the record owns.
tIniSection* iniCreateSection(const char* name);
void iniDisposeSection(tIniSection* section);
void iniDisposeSectionList(tRecordList* sections);

tIniItem* iniCreateItem(const char* tag, const char* value, uint32_t flags);
void iniDisposeItem(tIniItem* item);
void iniDisposeItemList(tRecordList* items);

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
