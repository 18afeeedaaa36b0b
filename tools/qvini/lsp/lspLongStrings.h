// The long strings of a message (a document's whole text, on every open,
// change and save), read apart from the parser's: nlohmann's lexer takes a
// string a byte at a time and keeps each byte twice, which on a text of
// megabytes costs more than the load that follows. Here a string's end is
// found at search speed, a run of plain bytes is copied whole, and the
// parser is handed the message with the long strings emptied, to take each
// back when it meets it. A long string is read as the lexer reads one: the
// same escapes, the same UTF-8 and the same refusals.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace nQVIni {
namespace nLsp {

// A string shorter than this is left to the parser: taking it out would
// cost more than it saves.
constexpr size_t kLongString = 4096;

class tLongStrings {
 public:
  // Reads the long strings of `body`; false when one of them is no JSON
  // string, which makes the whole message no JSON. `skeleton` is `body`
  // with each long string's contents left out, or empty when `body` has no
  // long string. A refusal of memory throws std::bad_alloc.
  bool cut(const std::string& body, std::string& skeleton);
  // To be called with each string (key or value) in the order the parser
  // meets them: a long one takes back the contents it had.
  void restore(std::string& text);

 private:
  struct tCut {
    size_t ordinal;  // among the message's strings, from 0
    std::string text;
  };
  std::vector<tCut> _cuts;
  size_t _next = 0;     // the next cut to hand back
  size_t _ordinal = 0;  // of the next string the parser meets
};

}  // namespace nLsp
}  // namespace nQVIni
