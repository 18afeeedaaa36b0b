/*
 * Hashes and compares names under the document's case rule, so that names the lookups treat as
 * equal meet in one table entry.
 */
#include "tools/qvini/check/names.h"

#include <cstring>

#include "ini/ini.h"

namespace nQVIni {

size_t tNameHash::operator()(const tNameKey& key) const {
  const char* end = key.text + std::strlen(key.text);
  // The comparison ignores white space at the end here, so "Tag " and "TAG" must hash alike.
  if (!caseSensitive) end = iniTrimEnd(key.text, end);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char* p = key.text; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    hash = (hash ^ (caseSensitive ? c : iniToUpper(c))) * 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

bool tNameEqual::operator()(const tNameKey& a, const tNameKey& b) const {
  return iniCompareNames(caseSensitive, a.text, b.text) == 0;
}

}  // namespace nQVIni
