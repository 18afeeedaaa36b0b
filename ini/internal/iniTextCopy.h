// The copies that the model and the text rules make: inline, since the
// loader makes them for every section and item.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ini/iniChar.h"
#include "ini/iniDocument.h"
#include "ini/internal/iniHeap.h"

// A new text of `length` characters at `text`, terminated; null when memory
// is short.
inline char* iniCopyText(const char* text, size_t length) {
  char* copy = static_cast<char*>(iniHeapAllocate(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Where the trimmed text of `text` begins; its length in `length`.
inline const char* iniTrimmedText(const char* text, size_t* length) {
  const char* begin = iniSkipSpace(text);
  *length = static_cast<size_t>(iniTrimEnd(begin, begin + std::strlen(begin)) - begin);
  return begin;
}

// The quote character that encloses the value, as the flags choose it; 0
// when none does.
inline int32_t iniEnclosingQuote(const char* value, size_t length, uint32_t flags) {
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
inline char* iniCopyValue(const char* value, size_t length, uint32_t flags, int32_t* quote) {
  assert(value && quote);
  char* copy = static_cast<char*>(iniHeapAllocate(length + 1));
  if (!copy) return nullptr;
  *quote = iniEnclosingQuote(value, length, flags);
  const size_t skipped = *quote ? 1 : 0;
  const size_t kept = *quote ? length - 2 : length;
  std::memcpy(copy, value + skipped, kept);
  copy[kept] = '\0';
  return copy;
}
