/*
 * Compares names and tags byte by byte or without regard to case and outer white space, and adapts
 * both ways to list slots, where the text is reached through the record reference the slot holds.
 */
#include "ini/iniCompare.h"

#include <cassert>
#include <cstring>

#include "ini/iniChar.h"

namespace {
bool restIsSpace(const char* text) { return *iniSkipSpace(text) == '\0'; }

int32_t compareExact(const char* a, const char* b) {
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  const int diff = std::strcmp(a, b);
  return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

// The first field of both record kinds is their key text.
const char* keyOfSlot(const void* slot) {
  assert(slot && "recordListFind passes the address of a slot");
  // The slot holds a record's address, and the record begins with the address of its text. A zero
  // element gives a null key, which sorts before a text.
  const void* record = *static_cast<const void* const*>(slot);
  return record ? *static_cast<const char* const*>(record) : nullptr;
}
}  // namespace

int32_t iniCompareNoCase(const char* a, const char* b) {
  if (a) a = iniSkipSpace(a);
  if (b) b = iniSkipSpace(b);
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a);
    unsigned char cb = static_cast<unsigned char>(*b);
    // Equal bytes need no case folding; most compared names share a prefix.
    if (ca == cb) {
      if (!ca) return 0;
      continue;
    }
    // Only b has ended, so a matches when nothing but white space is left of it: "Key  " against
    // "key" gives 0, "key 2" against "key" gives 1.
    if (!cb) return restIsSpace(a) ? 0 : 1;
    if (!ca) return restIsSpace(b) ? 0 : -1;
    ca = iniToUpper(ca);
    cb = iniToUpper(cb);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
}

int32_t iniCompareKeyNoCase(const void* key, const void* slot) {
  return iniCompareNoCase(static_cast<const char*>(key), keyOfSlot(slot));
}

int32_t iniCompareKeyExact(const void* key, const void* slot) {
  return compareExact(static_cast<const char*>(key), keyOfSlot(slot));
}

int32_t iniCompareNames(int32_t caseSensitive, const char* a, const char* b) {
  return caseSensitive ? compareExact(a, b) : iniCompareNoCase(a, b);
}
