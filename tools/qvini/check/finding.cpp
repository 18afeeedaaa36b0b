/*
 * Cuts texts of the file down to bounded excerpts and gives both excerpts and whole texts one form
 * for the outputs.
 */
#include "tools/qvini/check/finding.h"

#include <cstring>

namespace nQVIni {

size_t excerptLength(const char* text, size_t length) {
  if (length <= kExcerptBytes) return length;
  // Steps back over UTF-8 continuation bytes to a character's start. If a three-byte character
  // begins at byte 198, bytes 200 and 199 are passed over and 198 bytes are kept.
  size_t head = kExcerptBytes;
  while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) --head;
  return head;
}

tExcerpt excerptOf(const char* text, const char* kept) {
  if (!text) return {std::string(), 0};
  const size_t length = std::strlen(text);
  if (kept && std::strcmp(text, kept) == 0) return {std::string(), length, kept};
  return {std::string(text, excerptLength(text, length)), length};
}

tTextField fieldOf(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  return {text, length, length};
}

tTextField fieldOf(const tExcerpt& excerpt) {
  if (excerpt.kept) return {excerpt.kept, excerpt.length, excerpt.length};
  return {excerpt.head.c_str(), excerpt.head.size(), excerpt.length};
}

}  // namespace nQVIni
