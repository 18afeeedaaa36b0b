/*
 * Out-of-line entry points to the inline text comparisons; the two key variants, shaped as
 * recordListFind callbacks, first fetch the record's text from the list slot.
 */
#include "ini/iniCompare.h"

#include <cassert>

#include "ini/internal/iniCompareInline.h"

namespace {
// The first field of both record kinds is their key text.
const char* keyOfSlot(const void* slot) {
  assert(slot && "recordListFind passes the address of a slot");
  // The slot holds a record's address, not the record, hence two reads; moving `name` or `tag`
  // from first place would break this.
  const void* record = *static_cast<const void* const*>(slot);
  // An empty reference yields a null text instead of being read through.
  return record ? *static_cast<const char* const*>(record) : nullptr;
}
}  // namespace

int32_t iniCompareNoCase(const char* a, const char* b) { return iniCompareNoCaseInline(a, b); }

int32_t iniCompareKeyNoCase(const void* key, const void* slot) {
  return iniCompareNoCase(static_cast<const char*>(key), keyOfSlot(slot));
}

int32_t iniCompareKeyExact(const void* key, const void* slot) {
  return iniCompareExactInline(static_cast<const char*>(key), keyOfSlot(slot));
}

int32_t iniCompareNames(int32_t caseSensitive, const char* a, const char* b) {
  return iniCompareNamesInline(caseSensitive, a, b);
}
