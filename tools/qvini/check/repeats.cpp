// qvini check's joined repeats: a section that holds a tag twice once its
// continuation runs are joined, which neither duplicate merging nor Windows'
// profile functions see.
#include <cassert>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/names.h"

namespace nQVIni {

void tCheckAccount::reportJoinedRepeats(const tIniDocument& document) {
  std::unordered_map<const tIniItem*, uint32_t> joined;  // the run each came from
  std::unordered_set<const tIniSection*> sections;
  for (uint32_t r = 0; r < _runs.size(); ++r) {
    joined.emplace(_runs[r].joined, r);
    sections.insert(_runs[r].section);
  }
  const auto runOf = [&joined](const tIniItem* item) {
    const auto run = joined.find(item);
    return run == joined.end() ? kNoDetail : run->second;
  };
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
      const uint32_t foundRun = runOf(found);
      const uint32_t itemRun = runOf(item);
      if (foundRun == kNoDetail && itemRun == kNoDetail)
        continue;  // a repeat that merging kept apart
      _repeats.push_back({found, foundRun != kNoDetail, itemRun != kNoDetail, foundRun, itemRun});
      const tIniItem* later = found->line <= item->line ? item : found;
      add({later->line, tFindingId::kJoinedRepeat, static_cast<uint32_t>(_repeats.size() - 1),
           kNoDetail, section, item});
    }
  }
}

tCheckAccount::tRunLines tCheckAccount::linesOfRun(uint32_t run) const {
  if (run == kNoDetail) return {};
  return {_runs[run].firstLine, _runs[run].lastLine, _runs[run].pieces};
}

tCheckAccount::tRunLines tCheckAccount::runLines(const tFinding& joinedValue) const {
  assert(joinedValue.kind == tFindingId::kJoinedValue);
  return linesOfRun(joinedValue.detail);
}

tCheckAccount::tRepeatParts tCheckAccount::repeatParts(const tFinding& joinedRepeat) const {
  assert(joinedRepeat.kind == tFindingId::kJoinedRepeat);
  const tJoinedRepeat& repeat = _repeats[joinedRepeat.detail];
  return {repeat.found, linesOfRun(repeat.foundRun), linesOfRun(repeat.itemRun)};
}

}  // namespace nQVIni
