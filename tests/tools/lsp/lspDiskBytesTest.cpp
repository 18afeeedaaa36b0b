// Whether the file on disk differs from the editor's text only in what an
// editor does not show: its mark, NUL bytes and line ends; a difference
// that shows is one wherever it stands, in a line or at a line end, at the
// start, in the middle or at the end of a long file.
#include <gtest/gtest.h>

#include <string>

#include "tools/qvini/lsp/lspDiskBytes.h"

namespace {

using nQVIni::nLsp::differsInHiddenBytesOnly;

// UTF-16LE of ASCII text: a NUL after each byte.
std::string utf16(const std::string& text) {
  std::string bytes;
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST(tLspDiskBytes, onlyWhatAnEditorHidesDiffers) {
  // Lines enough that a run-at-a-time compare crosses many runs.
  std::string lines;
  for (int i = 0; i < 2000; ++i)
    lines += "Item" + std::to_string(i) + " = value " + std::to_string(i) + "\n";
  std::string crLf;
  for (const char c : lines) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string endChanged = lines.substr(0, lines.size() - 2) + "X\n";
  const std::string middleChanged =
      lines.substr(0, lines.size() / 2) + "Y" + lines.substr(lines.size() / 2 + 1);
  struct tCase {
    const char* what;
    std::string file;
    std::string text;
    bool hiddenOnly;
  };
  const tCase cases[] = {
      {"the same bytes", "a=1\n", "a=1\n", false},
      {"a mark",
       "\xEF\xBB\xBF"
       "a=1\n",
       "a=1\n", true},
      {"CR LF line ends", crLf, lines, true},
      {"a lone CR", "a=1\rb=2\r", "a=1\nb=2\n", true},
      {"CR CR LF, as two line ends", "a=1\r\r\nb=2", "a=1\n\nb=2", true},
      {"CR CR LF, as one", "a=1\r\r\nb=2", "a=1\nb=2", false},
      {"NUL bytes", std::string("a=1\0\0\nb=2", 9), "a=1\nb=2", true},
      {"a NUL before an LF, a line after a CR", std::string("a=1\rb=2\0\nc=3", 12), "a=1\nb=2\nc=3",
       true},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16("a=1\r\nb=2\r\n"), "a=1\nb=2\n", true},
      {"a CR, NUL, LF of UTF-16", utf16("a=1\r\n"), "a=1\n", true},
      {"the editor's own CR LF", crLf, crLf.substr(0, 20) + lines.substr(19), true},
      {"a line end more", "a=1\r\n", "a=1\n\n", false},
      {"a line end less", "a=1\r\n\r\n", "a=1\n", false},
      {"a byte at the start", crLf, "X" + lines.substr(1), false},
      {"a byte in the middle", crLf, middleChanged, false},
      {"a byte at the end", crLf, endChanged, false},
      {"the text longer", crLf, lines + "Z", false},
      {"the text shorter", crLf, lines.substr(0, lines.size() - 1), false},
      {"an empty text", "\xEF\xBB\xBF", "", true},
  };
  for (const tCase& one : cases)
    EXPECT_EQ(differsInHiddenBytesOnly(one.file, one.text), one.hiddenOnly) << one.what;
}

}  // namespace
