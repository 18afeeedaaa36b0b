// Names and tags as the document compares them, for hash tables of the
// check: byte by byte, or without case and blind to white space at the end
// (the loader trims them, so none stands at the start).
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace nQVIni {

struct tNameKey {
  const char* text;
};

struct tNameHash {
  bool caseSensitive;
  size_t operator()(const tNameKey& key) const;
};

struct tNameEqual {
  int32_t caseSensitive;
  bool operator()(const tNameKey& a, const tNameKey& b) const;
};

// The first record of each name, in list order: what the lookups find.
template <class tRecord>
using tFirstByName = std::unordered_map<tNameKey, const tRecord*, tNameHash, tNameEqual>;

template <class tRecord>
tFirstByName<tRecord> firstByName(int32_t caseSensitive) {
  return tFirstByName<tRecord>(16, tNameHash{caseSensitive != 0}, tNameEqual{caseSensitive});
}

}  // namespace nQVIni
