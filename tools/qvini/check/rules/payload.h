// A finding's payload as the type its rule gives it: a small record of
// numbers (places in the rule's store, counts), kept in the finding's own
// words so that a finding stays as small as it is, and read back only by
// the rule that wrote it.
#pragma once
#include <cstring>
#include <type_traits>

#include "tools/qvini/check/finding.h"

namespace nQVIni {

namespace nPayload {
constexpr size_t kWords = 3;
}  // namespace nPayload

template <class tPayload>
tPayload payloadOf(const tFinding& finding) {
  static_assert(std::is_trivially_copyable<tPayload>::value &&
                    sizeof(tPayload) <= nPayload::kWords * sizeof(uint32_t),
                "a payload is a few numbers");
  const uint32_t words[nPayload::kWords] = {finding.detail, finding.more, finding.extra};
  tPayload payload;
  std::memcpy(&payload, words, sizeof payload);
  return payload;
}

template <class tPayload>
tFinding findingWith(int32_t line, tFindingId kind, const tPayload& payload,
                     const tIniSection* section = nullptr, const tIniItem* item = nullptr) {
  static_assert(std::is_trivially_copyable<tPayload>::value &&
                    sizeof(tPayload) <= nPayload::kWords * sizeof(uint32_t),
                "a payload is a few numbers");
  uint32_t words[nPayload::kWords] = {kNoDetail, kNoDetail, kNoDetail};
  std::memcpy(words, &payload, sizeof payload);
  tFinding finding{line, kind, words[0], words[1], section, item, words[2]};
  return finding;
}

}  // namespace nQVIni
