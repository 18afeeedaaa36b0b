/*
 * Times iniMergeContinuations alone, on a document built in memory from one section of numbered
 * items. The clock runs around that call only, and the time is returned only if a single item is
 * left.
 */
#include <chrono>
#include <string>

#include "bench/benchReaders.h"
#include "ini/ini.h"

namespace nBench {

double timeMergeOfRun(int pieces) {
  tIniDocument* document = iniCreateDocument();
  tIniSection* section = document ? iniCreateSection("Items") : nullptr;
  // Until this append succeeds the document does not hold the section, so both are disposed here;
  // later exits dispose the document alone.
  if (!section || !recordListAppend(document->sections, &section)) {
    iniDisposeSection(section);
    iniDisposeDocument(document);
    return -1;
  }
  for (int k = 1; k <= pieces; ++k) {
    const std::string n = std::to_string(k);
    tIniItem* item = iniCreateItem(("Text Line" + n).c_str(), ("piece " + n).c_str(), 0);
    if (!item || !recordListAppend(section->items, &item)) {
      iniDisposeItem(item);
      iniDisposeDocument(document);
      return -1;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const int32_t result = iniMergeContinuations(document);
  const double taken =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool joined = result == 0 && recordListCount(section->items) == 1;
  iniDisposeDocument(document);
  return joined ? taken : -1;
}

}  // namespace nBench
