// The comparisons of names and tags inline, for the scans that make one per
// record: iniCompareNoCase and iniCompareNames (iniCompare.h) are these.
#pragma once
#include <cstdint>
#include <cstring>

#include "ini/iniChar.h"

// iniCompareNoCase of two texts past their leading white space.
inline int32_t iniCompareFolded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a);
    unsigned char cb = static_cast<unsigned char>(*b);
    // Equal bytes need no case folding; most compared names share a prefix.
    if (ca == cb) {
      if (!ca) return 0;
      continue;
    }
    // Where one text ends, the other matches it if only white space is left.
    if (!cb) return *iniSkipSpace(a) == '\0' ? 0 : 1;
    if (!ca) return *iniSkipSpace(b) == '\0' ? 0 : -1;
    ca = iniToUpper(ca);
    cb = iniToUpper(cb);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
}

inline int32_t iniCompareNoCaseInline(const char* a, const char* b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return iniCompareFolded(iniSkipSpace(a), iniSkipSpace(b));
}

inline int32_t iniCompareExactInline(const char* a, const char* b) {
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  const int diff = std::strcmp(a, b);
  return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

inline int32_t iniCompareNamesInline(int32_t caseSensitive, const char* a, const char* b) {
  return caseSensitive ? iniCompareExactInline(a, b) : iniCompareNoCaseInline(a, b);
}
