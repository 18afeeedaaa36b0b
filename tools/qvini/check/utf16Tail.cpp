// qvini check's UTF-16 text after single-byte text: what a shell's ">>"
// appends to a file in its own encoding. The loader reads each NUL as a
// line end, so the appended text is one character a line, and a header in
// it is no header. Told once, with the chassis it costs; its NULs are no
// nul-byte findings, whose fixes would write one character a line.
#include <cstring>
#include <string>

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

// Fewer characters a line apart are no text that was meant.
constexpr uint32_t kTailCharacters = 8;

}  // namespace

void tCheckAccount::noteUtf16Tail(int32_t line, const char* text, int32_t lineEnd) {
  size_t length = std::strlen(text);
  tUtf16Tail& tail = _utf16Tail;
  // Its mark ends the line it was appended to; the character after it
  // is its first.
  const char* mark = length >= 2 && lineEnd == '\0' ? std::strstr(text, "\xFF\xFE") : nullptr;
  if (mark && mark + 2 + 1 >= text + length) {
    tail = {};
    text = mark + 2;
    length = std::strlen(text);
  }
  // A character and the NUL beside it, or an empty line: the CR or LF of
  // the text, or a NUL after one.
  if (!(length == 0 || (length == 1 && lineEnd == '\0'))) {
    tail = {};
    return;
  }
  if (tail.first == iniNoLine) tail.first = line;
  if (lineEnd == '\0') countOneMore(tail.utf16Lines);
  if (length == 1) {
    ++tail.characters;
    tail.text += text[0];
  } else if (lineEnd == '\r' || lineEnd == '\n') {
    tail.text += static_cast<char>(lineEnd);
  }
}

bool tCheckAccount::foldUtf16Tail() {
  tUtf16Tail& tail = _utf16Tail;
  // Single-byte text before it: few lines there end at a NUL after a
  // character, as each line of UTF-16 does.
  const int64_t linesBefore = static_cast<int64_t>(tail.first) - 1;
  const int64_t utf16Before = static_cast<int64_t>(_utf16Lines) - tail.utf16Lines;
  if (tail.characters < kTailCharacters || linesBefore < 1 || utf16Before * 10 >= linesBefore) {
    tail = {};
    return false;
  }
  // What the loader made of the text's characters one by one.
  std::vector<tFinding> kept;
  for (const tFinding& finding : _shared.findings)
    if (finding.line < tail.first) kept.push_back(finding);
  _shared.findings.swap(kept);
  return true;
}

void tCheckAccount::reportUtf16Tail(const tChassisLookup& lookup) {
  tUtf16Tail& tail = _utf16Tail;
  if (tail.first == iniNoLine) return;
  // The first chassis header in the text whose chassis has no section the
  // loader sees.
  size_t start = 0;
  while (start < tail.text.size() && tail.chassis == kNoDetail) {
    size_t end = tail.text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = tail.text.size();
    const std::string line = tail.text.substr(start, end - start);
    start = end + 1;
    const size_t open = line.find('[');
    const size_t close = line.find(']', open);
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string name = line.substr(open + 1, close - open - 1);
    uint32_t chassis = 0;
    if (chassisNumberOf(name.c_str(), chassis) &&
        iniCompareNames(_shared.caseSensitive, name.c_str(), sectionNameOf(chassis).c_str()) == 0 &&
        !lookup.sectionOf(chassis)) {
      tail.chassis = chassis;
      tail.header = name;
    }
  }
  add({tail.first, tId::kUtf16Tail});
}

std::string tCheckAccount::utf16TailMessage() const {
  const tUtf16Tail& tail = _utf16Tail;
  std::string message =
      "UTF-16 text from here on (" + std::to_string(tail.characters) +
      " characters), after single-byte text, as a shell's \">>\" appends it: the loader reads "
      "each NUL byte as a line end, so it sees one character a line and none of this text";
  if (tail.chassis != kNoDetail)
    message += "; it holds the header " + shownText("[" + tail.header + "]") +
               ", so initializing chassis " + std::to_string(tail.chassis) + " records " +
               std::to_string(nQVSystemFile::kErrAddressMissing);
  return message +
         "; write the appended text in the file's own encoding (no fix: one that ended the "
         "lines at its NULs would keep one character a line)";
}

}  // namespace nQVIni
