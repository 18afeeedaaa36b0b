// Classifying lines and building a document from the lines of a reader.
#pragma once
#include <cstddef>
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

// A piece of a line: `length` characters from `offset` on.
struct tIniLineSpan {
  size_t offset;
  size_t length;
};
// The pieces of a line as iniSplitLineSpans finds them: the name of a
// section header, or the tag and the value of an item (trimmed; the value
// still has its quotes); for a bad line, why it is bad (an iniBadLine...
// reason, iniLineReason.h). Members the class does not give are left as
// they were.
struct tIniLineSpans {
  tIniLineSpan name;
  tIniLineSpan tag;
  tIniLineSpan value;
  int32_t reason;
};
// iniParseLine of the `length` characters at `line`, without copies: the
// same class, with its pieces pointed out in the line. A line holds no NUL
// (one ends it), and nothing past its length is read, so no terminator
// need follow it.
int32_t iniSplitLineSpans(int32_t extended, const char* line, size_t length, tIniLineSpans* spans);
