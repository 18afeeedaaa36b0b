#include "ini/iniFind.h"

#include <cassert>

#include "ini/iniCompare.h"
#include "ini/internal/iniFindIndexed.h"
#include "ini/internal/iniIndex.h"

namespace {
// The record of the first slot whose key text matches `name` by the
// comparison the setting chooses, or null: what recordListFind finds with
// iniCompareKeyExact or iniCompareKeyNoCase, without a call through a
// pointer for every record.
void* findByKey(const tRecordList* list, const char* name, int32_t caseSensitive) {
  const int32_t count = recordListCount(list);
  for (int32_t position = 1; position <= count; ++position) {
    const void* slot = recordListSlot(list, position);
    const int32_t order =
        caseSensitive ? iniCompareKeyExact(name, slot) : iniCompareKeyNoCase(name, slot);
    if (order == 0) return *static_cast<void* const*>(slot);
  }
  return nullptr;
}
}  // namespace

tIniSection* iniFindSection(tIniDocument* document, const char* name) {
  return iniFindSectionIndexed(document, name, nullptr);
}

tIniItem* iniFindItem(const tIniSection* section, int32_t caseSensitive, const char* tag) {
  return iniFindItemIndexed(section, caseSensitive, tag, nullptr);
}

tIniSection* iniFindSectionIndexed(tIniDocument* document, const char* name,
                                   const tIniIndex* index) {
  assert(document && "a lookup needs the document it searches");
  if (!name) return nullptr;
  tIniSection* cached = document->currentSection;
  if (cached && iniCompareNames(document->caseSensitive, name, cached->name) == 0) return cached;
  tIniSection* section = static_cast<tIniSection*>(
      index ? iniIndexFind(index, nullptr, name, document->caseSensitive)
            : findByKey(document->sections, name, document->caseSensitive));
  if (section) document->currentSection = section;
  return section;
}

tIniItem* iniFindItemIndexed(const tIniSection* section, int32_t caseSensitive, const char* tag,
                             const tIniIndex* index) {
  if (!section || !tag) return nullptr;
  if (index) return static_cast<tIniItem*>(iniIndexFind(index, section, tag, caseSensitive));
  return static_cast<tIniItem*>(findByKey(section->items, tag, caseSensitive));
}
