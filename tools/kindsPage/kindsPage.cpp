// Writes the page of finding kinds (docs/kinds.md) from qvini's table of
// kinds, so that the page and the tool can never tell two stories.
#include <cstdio>
#include <string>

#include "tools/qvini/check/findingKind.h"

namespace {

using namespace nQVIni;

// A table cell holds no '|' of its own.
std::string cell(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string page() {
  std::string text =
      "# Finding kinds\n"
      "\n"
      "[Back to the README](../README.md) · [check](check.md) · [fix](fix.md)\n"
      "\n"
      "Every kind of finding that `qvini check`, `qvini fix` and `qvini lsp` report, in\n"
      "the order of qvini's table of kinds, which is also the order of the SARIF\n"
      "rules (a rule's index is its row here, counted from 0). This page is written\n"
      "from that table: `cmake --build --preset native --target kinds-page`\n"
      "writes it again, and a test fails when it differs.\n"
      "\n"
      "| kind | severity | what it means |\n"
      "|---|---|---|\n";
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    text += "| `" + std::string(kind.name) + "` | " + severityName(kind.severity) + " | " +
            cell(sarifRuleText(kind)) + " |\n";
  }
  return text;
}

}  // namespace

// With no argument the page goes to standard output, else into the file named.
int main(int argc, char** argv) {
  if (argc > 2) {
    std::fputs("usage: qviniKindsPage [FILE]\n", stderr);
    return 2;
  }
  const std::string text = page();
  FILE* out = argc == 2 ? std::fopen(argv[1], "wb") : stdout;
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = argc == 2 ? std::fclose(out) == 0 : std::fflush(out) == 0;
  if (!written || !closed) {
    std::fputs("qviniKindsPage: the page could not be written\n", stderr);
    return 1;
  }
  return 0;
}
