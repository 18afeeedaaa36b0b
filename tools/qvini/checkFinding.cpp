#include "tools/qvini/checkFinding.h"

namespace nQvini {

namespace {
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

const char* severityName(tSeverity severity) {
  switch (severity) {
    case tSeverity::kError:
      return "error";
    case tSeverity::kWarning:
      return "warning";
    case tSeverity::kNote:
      break;
  }
  return "note";
}

std::string shownText(const std::string& text, size_t limit) {
  if (text.size() <= limit) return "\"" + text + "\"";
  // Cut before a character, not inside one.
  size_t cut = limit;
  while (cut > 0 && isUtf8Continuation(text[cut])) --cut;
  return "\"" + text.substr(0, cut) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace nQvini
