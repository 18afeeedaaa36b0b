/*
 * Makes trimmed copies of texts, and strips one enclosing pair of quotes from a value in place,
 * without asking the heap for a smaller block.
 */
#include "ini/internal/iniText.h"

#include <cassert>
#include <cstring>

#include "ini/internal/iniTextCopy.h"

char* iniTrimCopy(const char* text) {
  assert(text && "a trimmed copy is made of a text");
  size_t length = 0;
  const char* begin = iniTrimmedText(text, &length);
  return iniCopyText(begin, length);
}

void iniStripQuotes(tIniItem* item, uint32_t flags) {
  assert(item);
  item->quote = 0;
  char* value = item->value;
  // A value that a failed replacement left null has nothing to strip.
  if (!value) return;
  const size_t length = std::strlen(value);
  const int32_t quote = iniEnclosingQuote(value, length, flags);
  if (!quote) return;
  // The regions overlap, hence memmove; a length of 4 moves 2 characters to the front.
  std::memmove(value, value + 1, length - 2);
  value[length - 2] = '\0';
  item->quote = quote;
}
