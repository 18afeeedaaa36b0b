// The loader's account of a load held against the document it gave: shared
// by the INI library's tests and its fuzzer, so free of the test framework.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ini/ini.h"

namespace nQVTest {

struct tAccountCallbacks;

// Records what the observer is told, and judges it against the document.
class tAccountRecorder {
 public:
  tAccountRecorder();
  const tIniObserver* observer() const { return &_observer; }
  // After a successful load: every way in which the account and `document`
  // disagree, one per line; empty when they agree. `lines` is the reader's
  // line count at the end of the load.
  std::string disagreements(const tIniDocument* document, int32_t lines) const;

 private:
  friend struct tAccountCallbacks;
  struct tItem {
    const tIniItem* record;
    std::string tag;
    std::string value;
    int32_t line;
    bool removed;  // joined into the run's first item
  };
  struct tSection {
    const tIniSection* record;
    std::string name;
    int32_t line;
    std::vector<tItem> items;
  };
  tSection* sectionOf(const tIniSection* record);
  tItem* itemOf(const tIniSection* section, const tIniItem* record);

  tIniObserver _observer;
  std::vector<tSection> _sections;
  std::unordered_map<const tIniSection*, size_t> _sectionIndex;
  // An item's section and place among the section's items told.
  std::unordered_map<const tIniItem*, std::pair<size_t, size_t>> _itemIndex;
  std::vector<int32_t> _lineNumbers;
  int64_t _nextOffset = 0;  // where the next line's text may begin
  int32_t _firstBad = iniNoLine;
  int32_t _lastReplacedFrom = iniNoLine;
  std::string _problems;  // found while recording
};

}  // namespace nQVTest
