#include "ini/iniFind.h"

#include <cassert>

#include "ini/iniChar.h"
#include "ini/iniCompare.h"
#include "ini/internal/iniCompareInline.h"
#include "ini/internal/iniFindIndexed.h"
#include "ini/internal/iniIndex.h"

namespace {
// The record of the first slot whose key text matches `name` by the
// comparison the setting chooses, or null: what recordListFind finds with
// iniCompareKeyExact or iniCompareKeyNoCase, with the comparison inline
// rather than called through a pointer for every record.
void* findByKey(const tRecordList* list, const char* name, int32_t caseSensitive) {
  const int32_t count = recordListCount(list);
  // A cheap first test, which most keys fail: two texts differ when their
  // first characters differ (case folded unless case counts), unless one
  // of them is white space, which a comparison without case skips.
  const unsigned char first = static_cast<unsigned char>(name[0]);
  const bool firstDecides = caseSensitive || !iniIsSpace(first);
  const unsigned char folded = caseSensitive ? first : iniToUpper(first);
  for (int32_t position = 1; position <= count; ++position) {
    const void* slot = recordListSlot(list, position);
    const void* record = *static_cast<const void* const*>(slot);
    const char* key = record ? *static_cast<const char* const*>(record) : nullptr;
    if (key && firstDecides) {
      const unsigned char c = static_cast<unsigned char>(key[0]);
      if ((caseSensitive ? c : iniToUpper(c)) != folded && (caseSensitive || !iniIsSpace(c)))
        continue;
    }
    if (iniCompareNamesInline(caseSensitive, name, key) == 0)
      return *static_cast<void* const*>(slot);
  }
  return nullptr;
}
}  // namespace

tIniSection* iniFindSection(tIniDocument* document, const char* name) {
  return iniFindSectionIndexed(document, name, nullptr, 0);
}

tIniItem* iniFindItem(const tIniSection* section, int32_t caseSensitive, const char* tag) {
  return iniFindItemIndexed(section, caseSensitive, tag, nullptr, 0);
}

tIniSection* iniFindSectionIndexed(tIniDocument* document, const char* name, const tIniIndex* index,
                                   uint32_t hash) {
  assert(document && "a lookup needs the document it searches");
  if (!name) return nullptr;
  tIniSection* cached = document->currentSection;
  if (cached && iniCompareNames(document->caseSensitive, name, cached->name) == 0) return cached;
  tIniSection* section = static_cast<tIniSection*>(
      index ? iniIndexFindHashed(index, nullptr, name, hash, document->caseSensitive)
            : findByKey(document->sections, name, document->caseSensitive));
  if (section) document->currentSection = section;
  return section;
}

tIniItem* iniFindItemIndexed(const tIniSection* section, int32_t caseSensitive, const char* tag,
                             const tIniIndex* index, uint32_t hash) {
  if (!section || !tag) return nullptr;
  if (index)
    return static_cast<tIniItem*>(iniIndexFindHashed(index, section, tag, hash, caseSensitive));
  return static_cast<tIniItem*>(findByKey(section->items, tag, caseSensitive));
}
