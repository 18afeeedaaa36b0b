#include "tools/qvini/fix/fixRules.h"

#include <algorithm>
#include <cstring>

#include "ini/ini.h"
#include "tools/qvini/check/chassisOutcome.h"

namespace nQVIni {
namespace nFix {

namespace {

bool sameSections(tIniDocument* a, tIniDocument* b) {
  for (int32_t i = 1; i <= recordListCount(a->sections); ++i) {
    tIniSection* section = nullptr;
    recordListGet(a->sections, i, &section);
    tIniSection* inA = iniFindSection(a, section->name);
    tIniSection* inB = iniFindSection(b, section->name);
    if (!inA || !inB) return false;
    for (int32_t j = 1; j <= recordListCount(section->items); ++j) {
      tIniItem* item = nullptr;
      recordListGet(section->items, j, &item);
      const tIniItem* foundA = iniFindItem(inA, a->caseSensitive, item->tag);
      const tIniItem* foundB = iniFindItem(inB, b->caseSensitive, item->tag);
      if (!foundA || !foundB) return false;
      const char* valueA = foundA->value ? foundA->value : "";
      const char* valueB = foundB->value ? foundB->value : "";
      if ((foundA->value == nullptr) != (foundB->value == nullptr) ||
          std::strcmp(valueA, valueB) != 0)
        return false;
    }
  }
  return true;
}

}  // namespace

bool sameLookups(const std::string& before, const std::string& after,
                 const nLsp::tDocumentSettings& settings) {
  const nLsp::tLoadedBytes a = nLsp::loadBytes(before, settings, nullptr);
  const nLsp::tLoadedBytes b = nLsp::loadBytes(after, settings, nullptr);
  if (a.result != 0 || b.result != 0) return false;
  return sameSections(a.document.get(), b.document.get()) &&
         sameSections(b.document.get(), a.document.get());
}

bool onlyNamedChassisChange(const std::string& before, const std::string& after,
                            const nLsp::tDocumentSettings& settings,
                            const std::vector<uint32_t>& named) {
  const nLsp::tLoadedBytes a = nLsp::loadBytes(before, settings, nullptr);
  const nLsp::tLoadedBytes b = nLsp::loadBytes(after, settings, nullptr);
  if (a.result != 0 || b.result != 0) return false;
  const tChassisLookup lookupA(*a.document);
  const tChassisLookup lookupB(*b.document);
  // Every chassis either document names, and those named.
  std::vector<uint32_t> chassis(named);
  for (const tIniDocument* document : {a.document.get(), b.document.get()}) {
    for (int32_t i = 1; i <= recordListCount(document->sections); ++i) {
      tIniSection* section = nullptr;
      recordListGet(document->sections, i, &section);
      uint32_t number = 0;
      if (chassisNumberOf(section->name, number)) chassis.push_back(number);
    }
  }
  for (const uint32_t number : chassis) {
    const tChassisOutcome was = lookupA.outcomeOf(number);
    const tChassisOutcome is = lookupB.outcomeOf(number);
    if (std::find(named.begin(), named.end(), number) != named.end()) {
      // White space at an end of the address is the next pass's repair.
      if (!is.sends() || is.address().empty()) return false;
    } else if (was.status != is.status || was.address() != is.address()) {
      return false;
    }
  }
  return true;
}

}  // namespace nFix
}  // namespace nQVIni
