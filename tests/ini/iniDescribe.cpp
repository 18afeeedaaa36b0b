/*
 * Walks a document's sections and their items in list order and writes them as lines, so that two
 * documents can be compared as strings.
 */
#include "tests/ini/iniDescribe.h"

#include <sstream>

namespace nQVTest {

std::string describe(const tIniDocument* document) {
  std::ostringstream out;
  for (int32_t s = 1; s <= recordListCount(document->sections); ++s) {
    const tIniSection* section = iniSectionAt(document->sections, s);
    out << "[" << section->name << "]@" << section->line << "\n";
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      // Null gets a marker because streaming a null char pointer is undefined; an empty value
      // prints as nothing and so stays distinct from it.
      out << item->tag << "=" << (item->value ? item->value : "<null>") << "@" << item->line;
      if (item->quote) out << " q=" << item->quote;
      out << "\n";
    }
  }
  return out.str();
}

std::string describeAll(const tIniDocument* document) {
  std::ostringstream out;
  out << describe(document) << "bad@" << document->firstBadLine << " last@"
      << document->lastItemLine << "\n";
  return out.str();
}

}  // namespace nQVTest
