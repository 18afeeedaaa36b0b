// The lookups of iniFind.h with the search done by an index of the list
// (iniIndex.h), given the hash of the name (iniIndexHash), rather than by a
// scan of it; a null index scans and needs no hash. The loader uses them for
// the duplicates of one load.
#pragma once
#include <cstdint>

#include "ini/iniDocument.h"

struct tIniIndex;
tIniSection* iniFindSectionIndexed(tIniDocument* document, const char* name, const tIniIndex* index,
                                   uint32_t hash);
tIniItem* iniFindItemIndexed(const tIniSection* section, int32_t caseSensitive, const char* tag,
                             const tIniIndex* index, uint32_t hash);
