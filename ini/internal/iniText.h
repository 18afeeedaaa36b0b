// The text rules of names, tags and values: trimmed of the C locale's white
// space (iniChar.h), a value also freed of one enclosing pair of quotes.
#pragma once
#include <cstdint>

#include "ini/iniDocument.h"

// A new text without leading and trailing white space, released with
// iniHeapRelease; null when memory is short.
char* iniTrimCopy(const char* text);
// Removes one enclosing pair of quotes from the item's value, as the flags
// say, and sets `quote`; an item without a value only has `quote` cleared.
void iniStripQuotes(tIniItem* item, uint32_t flags);
