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

// The section name the extended syntax gives to items before any header.
constexpr const char* iniNullSectionName = "(null)";

// Discards the document's sections, rebuilds them from every line of the
// reader, then joins continuation items. 0, or a negative result code.
int32_t iniParse(tIniDocument* document, tLineReader* reader);
// The same, telling `observer` (null: none) what it makes of each line.
struct tIniObserver;
int32_t iniParseObserved(tIniDocument* document, tLineReader* reader, const tIniObserver* observer);

// `extended`: ':' and ':=' separate as well as '='. The outputs are the
// caller's, each at least as large as the line; any may be null, to class
// the line alone.
int32_t iniParseLine(int32_t extended, const char* line, char* sectionName, char* tag, char* value);
// `text` follows the '['; 1 (iniLineSection) with the name, or 3 (iniLineBad); the
// name buffer is at least as large as the text.
int32_t iniParseSectionHeader(const char* text, char* name);
