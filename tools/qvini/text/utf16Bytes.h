// A file saved as UTF-16 without a byte-order mark, written again as single
// bytes: the loader reads each NUL of it as a line end, while the same text
// in single bytes is what it reads. Only a text of ASCII characters has
// single bytes that mean the same to every reader; anything else stays as
// it is, and the reason says which character stands in the way.
#pragma once
#include <string>
#include <string_view>

namespace nQVIni {
namespace nFix {

struct tSingleBytes {
  bool done = false;
  std::string bytes;  // the text in single bytes, its line ends as they were
  bool bigEndian = false;
  std::string whyNot;  // when not done: why, in a few words
};

// Each code unit's low byte, when every code unit is an ASCII character
// other than NUL; the order of the two bytes is the one whose high bytes
// are NULs.
tSingleBytes utf16AsSingleBytes(std::string_view bytes);

}  // namespace nFix
}  // namespace nQVIni
