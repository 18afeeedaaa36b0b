// The parser's insides: the line split that the loader uses without copies,
// and the sizes and growth of a load's line buffers.
#pragma once
#include <cstdint>

// The line, section-name, tag and value buffers of a load share one
// capacity: they start at this size, which the lines of a system
// description fit, and double together for a longer line.
constexpr uint32_t iniLineBufferInitialSize = 256;
// The largest capacity: doubling it would overflow a 32-bit size.
constexpr uint32_t iniLineBufferMaximumSize = 0x80000000u;

// A piece of a line: the characters from `begin` up to `end`, trimmed.
struct tIniLineText {
  const char* begin;
  const char* end;
};
// What iniParseLine delivers, as pieces of the line itself: the name of a
// section header, or the tag and value of an item; for a bad line, why it is
// bad (an iniBadLine... reason). Parts the class does not deliver are left
// as they were.
struct tIniLineParts {
  tIniLineText name;
  tIniLineText tag;
  tIniLineText value;
  int32_t reason;
};
// iniParseLine without the copies: the same class, with its pieces pointed
// out in the line.
int32_t iniSplitLine(int32_t extended, const char* line, tIniLineParts* parts);

// The capacity after `capacity` doubles; 0 when it would pass the line
// buffer limit, iniLineBufferMaximumSize unless a test lowered it.
uint32_t iniGrowLineCapacity(uint32_t capacity);
