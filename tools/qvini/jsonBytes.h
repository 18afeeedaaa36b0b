// JSON as qvini writes it: every byte of the file kept. Text that is UTF-8
// goes through nlohmann/json as it is; a byte that is not part of a UTF-8
// character is written as \u00HH, the character that byte is in Latin-1
// (0xA0 as \u00A0), rather than replaced: a reader gets the byte back as
// that character's code.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace nQVIni {

typedef nlohmann::ordered_json tJson;

// The length of the UTF-8 character that starts at `text` (of `remaining`
// bytes), as strict UTF-8 reads it: no overlong form, no surrogate, nothing
// past U+10FFFF; 0 when its first byte starts none.
size_t utf8CharacterLength(const char* text, size_t remaining);

// `text` as a JSON string, in quotes.
void writeJsonText(std::ostream& out, const char* text, size_t length);
void writeJsonText(std::ostream& out, const std::string& text);
// A C text as a JSON string, or null where there is none.
void writeJsonTextOrNull(std::ostream& out, const char* text);
// A value without texts (a number, null, a literal), compact.
void writeJsonValue(std::ostream& out, const tJson& value);

// An object written member by member: `{`, then `,` between members, `}`.
class tJsonObjectWriter {
 public:
  explicit tJsonObjectWriter(std::ostream& out);
  // The key, written, and the separator before it: the caller writes the value.
  std::ostream& key(const char* name);
  void close();

 private:
  std::ostream& _out;
  bool _first = true;
};

}  // namespace nQVIni
