// One finding of qvini check, kept small: its kind, its line, and the
// records of the loaded document it is about; what else its message needs
// stands in the account's stores (tCheckAccount), and the message is built
// only when it is printed. A text of the file that the document does not
// keep is kept as an excerpt, never whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ini/ini.h"
#include "tools/qvini/check/findingKind.h"

namespace nQVIni {

// An excerpt keeps this many bytes of a text at most: more than any
// message shows of it.
constexpr size_t kExcerptBytes = 200;

// How many of the `length` bytes of `text` an excerpt keeps: all, or the
// first kExcerptBytes back to the start of a character.
size_t excerptLength(const char* text, size_t length);

// The first bytes of a text, cut before a character, and the text's length;
// or, where the document keeps the very same text, that text.
struct tExcerpt {
  std::string head;
  size_t length;
  const char* kept = nullptr;
};
// `kept`: the document's text that `text` may equal.
tExcerpt excerptOf(const char* text, const char* kept = nullptr);

// What a finding says of a text of the file, for the outputs: `shown` bytes
// of `text`, which has `length` bytes in the file.
struct tTextField {
  const char* text;  // null: none
  size_t shown;
  size_t length;
};
tTextField fieldOf(const char* text);
tTextField fieldOf(const tExcerpt& excerpt);

constexpr uint32_t kNoDetail = UINT32_MAX;

struct tFinding {
  int32_t line;  // the loader's line number; 0 for the file as a whole
  tFindingId kind;
  // By kind: a chassis number, or a position in one of the account's stores.
  uint32_t detail = kNoDetail;
  uint32_t more = kNoDetail;
  const tIniSection* section = nullptr;  // the section it is about, or null
  // The item it is about, or null; only the findings made after the load
  // name one, as a continuation run's join releases items.
  const tIniItem* item = nullptr;
  uint32_t extra = kNoDetail;
};

// One more of `count`, which stops at the largest int32_t as the loader's
// line counter does.
inline void countOneMore(int32_t& count) {
  if (count < INT32_MAX) ++count;
}

}  // namespace nQVIni
