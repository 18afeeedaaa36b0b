// How the library compares names and tags. Depends on nothing but the
// character classes: the model, the lookups and the index all compare this way.
#pragma once
#include <cstdint>

// Leading white space is ignored on both sides, trailing white space where
// one text is a prefix of the other; -1, 0 or +1. A null text sorts first.
int32_t iniCompareNoCase(const char* a, const char* b);
// The comparison of names and tags that the case-sensitivity setting
// chooses: iniCompareNoCase, or byte by byte when `caseSensitive` is set.
int32_t iniCompareNames(int32_t caseSensitive, const char* a, const char* b);
// Comparisons for recordListFind: the key text against the first text field
// (a section's name, an item's tag) of the record referenced by the slot; a
// null reference in the slot has a null text.
int32_t iniCompareKeyNoCase(const void* key, const void* slot);
int32_t iniCompareKeyExact(const void* key, const void* slot);
