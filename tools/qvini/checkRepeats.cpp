// qvini check's joined repeats: a section that holds a tag twice once its
// continuation runs are joined, which neither duplicate merging nor Windows'
// profile functions see.
#include <unordered_set>

#include "ini/ini.h"
#include "tools/qvini/checkAccount.h"
#include "tools/qvini/checkNames.h"

namespace nQvini {

namespace {

std::string valueOf(const tIniItem* item) { return shownText(item->value ? item->value : ""); }

}  // namespace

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
      const tIniItem* earlier = found->line <= item->line ? found : item;
      const tIniItem* later = earlier == found ? item : found;
      std::string windows;
      if (foundJoined && itemJoined)
        windows = "Windows' profile functions read neither, as they join no continuation lines";
      else
        windows = "Windows' profile functions read the one of line " +
                  std::to_string((foundJoined ? item : found)->line);
      add(later->line, tSeverity::kWarning, "joined-repeat", section->name, later->tag,
          shownText(item->tag) + " is in the section twice once its continuation lines are " +
              "joined: " + valueOf(earlier) + " from line " + std::to_string(earlier->line) +
              " and " + valueOf(later) + " from line " + std::to_string(later->line) +
              "; the component's lookups find the one of line " + std::to_string(found->line) +
              ", " + windows);
    }
  }
}

}  // namespace nQvini
