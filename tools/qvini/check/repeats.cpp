// qvini check's joined repeats: a section that holds a tag twice once its
// continuation runs are joined, which neither duplicate merging nor Windows'
// profile functions see.
#include <unordered_set>

#include "ini/ini.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/names.h"

namespace nQVIni {

void tCheckAccount::reportJoinedRepeats(const tIniDocument& document) {
  std::unordered_set<const tIniItem*> joined;
  std::unordered_set<const tIniSection*> sections;
  for (const tRun& run : _runs) {
    joined.insert(run.joined);
    sections.insert(run.section);
  }
  // Each section with a join, in list order, with one table of its tags at a time.
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    if (!sections.count(section)) continue;
    tFirstByName<tIniItem> first = firstByName<tIniItem>(document.caseSensitive);
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (!item) continue;
      const auto placed = first.emplace(tNameKey{item->tag}, item);
      if (placed.second) continue;
      const tIniItem* found = placed.first->second;  // what the lookups find
      const bool foundJoined = joined.count(found) != 0;
      const bool itemJoined = joined.count(item) != 0;
      if (!foundJoined && !itemJoined) continue;  // a repeat that merging kept apart
      _repeats.push_back({found, foundJoined, itemJoined});
      const tIniItem* later = found->line <= item->line ? item : found;
      add({later->line, tFindingId::kJoinedRepeat, static_cast<uint32_t>(_repeats.size() - 1),
           kNoDetail, section, item});
    }
  }
}

}  // namespace nQVIni
