// Classifying lines and building a document from the lines of a reader.
#pragma once
#include <cstdint>

#include "ini/iniDocument.h"
#include "ini/lineReader.h"

// Line classes, the result of iniParseLine.
constexpr int32_t iniLineComment = 0;
constexpr int32_t iniLineSection = 1;     // the name is delivered
constexpr int32_t iniLineItem = 2;        // tag and non-empty value are delivered
constexpr int32_t iniLineBad = 3;         // no separator, empty tag, malformed header, blank
constexpr int32_t iniLineEmptyValue = 4;  // the tag is delivered, the value is empty

// The line, section-name, tag and value buffers of a load share one
// capacity: they start at this size and double together.
constexpr uint32_t iniLineBufferInitialSize = 256;
// The largest capacity: doubling it would overflow a 32-bit size.
constexpr uint32_t iniLineBufferMaximumSize = 0x80000000u;

// The section name the extended syntax gives to items before any header.
constexpr const char* iniNullSectionName = "(null)";

// Discards the document's sections, rebuilds them from every line of the
// reader, then joins continuation items. 0, or a negative result code.
int32_t iniParse(tIniDocument* document, tLineReader* reader);
// The same, telling `observer` (null: none) what it makes of each line.
struct tIniObserver;
int32_t iniParseObserved(tIniDocument* document, tLineReader* reader, const tIniObserver* observer);

// `extended`: ':' and ':=' separate as well as '='. The outputs are the
// caller's, each at least as large as the line; any may be null.
int32_t iniParseLine(int32_t extended, const char* line, char* sectionName, char* tag, char* value);

// A piece of a line: the characters from `begin` up to `end`, trimmed.
struct tIniLineText {
  const char* begin;
  const char* end;
};
// What iniParseLine delivers, as pieces of the line itself: the name of a
// section header, or the tag and value of an item. Pieces the class does
// not deliver are left as they were.
struct tIniLineParts {
  tIniLineText name;
  tIniLineText tag;
  tIniLineText value;
};
// iniParseLine without the copies: the same class, with its pieces pointed
// out in the line.
int32_t iniSplitLine(int32_t extended, const char* line, tIniLineParts* parts);
// `text` follows the '['; 1 (iniLineSection) with the name, or 3 (iniLineBad).
int32_t iniParseSectionHeader(const char* text, char* name);

// The capacity after `capacity` doubles; 0 when it would pass the line
// buffer limit, iniLineBufferMaximumSize unless a test lowered it.
uint32_t iniGrowLineCapacity(uint32_t capacity);
