// What the loader builds records with: the pieces of a line it has in hand,
// already trimmed and given by their lengths (no terminator needed), rather
// than texts to trim again.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ini/iniDocument.h"

tIniSection* iniCreateSectionFromText(const char* name, size_t length);
tIniItem* iniCreateItemFromText(const char* tag, size_t tagLength, const char* value,
                                size_t valueLength, uint32_t flags);
// Gives the item the value of a repeated tag, trimmed `length` characters
// at `value`, in a new block of length + 1 bytes with the quotes stripped as
// the flags say. The earlier value is handed back in *earlier, for the
// caller to release; -12, with a null value, when memory is short.
int32_t iniReplaceValue(tIniItem* item, const char* value, size_t length, uint32_t flags,
                        char** earlier);
