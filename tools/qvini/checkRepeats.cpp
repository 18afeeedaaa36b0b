// qvini check's joined repeats: a section that holds a tag twice once its
// continuation runs are joined, which neither duplicate merging nor Windows'
// profile functions see.
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "ini/iniChar.h"
#include "tools/qvini/checkAccount.h"

namespace nQvini {

namespace {

// Tags as the document compares them: byte by byte, or without case and
// blind to white space at the end (tags have none at the start).
struct tTagKey {
  const char* tag;
};

struct tTagHash {
  bool caseSensitive;
  size_t operator()(const tTagKey& key) const {
    const char* end = key.tag + std::strlen(key.tag);
    if (!caseSensitive) end = iniTrimEnd(key.tag, end);
    size_t hash = 14695981039346656037ull;
    for (const char* p = key.tag; p < end; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      hash = (hash ^ (caseSensitive ? c : iniToUpper(c))) * 1099511628211ull;
    }
    return hash;
  }
};

struct tTagEqual {
  int32_t caseSensitive;
  bool operator()(const tTagKey& a, const tTagKey& b) const {
    return iniCompareNames(caseSensitive, a.tag, b.tag) == 0;
  }
};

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
    std::unordered_map<tTagKey, const tIniItem*, tTagHash, tTagEqual> first(
        16, tTagHash{document.caseSensitive != 0}, tTagEqual{document.caseSensitive});
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (!item) continue;
      const auto placed = first.emplace(tTagKey{item->tag}, item);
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
