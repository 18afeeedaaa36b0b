// The two lookups callers make: a section of a document by name, then an
// item of that section by tag, compared as the document's case-sensitivity
// setting says (iniCompare.h).
#pragma once
#include <cstdint>

#include "ini/iniDocument.h"

// The matching section, which becomes the document's currentSection; null
// when none matches (currentSection then stays), or for a null name.
tIniSection* iniFindSection(tIniDocument* document, const char* name);
// The first matching item of the section in file order; null when none
// matches, for a null tag, or for a null section (so that the result of a
// failed iniFindSection can be passed on).
tIniItem* iniFindItem(const tIniSection* section, int32_t caseSensitive, const char* tag);
