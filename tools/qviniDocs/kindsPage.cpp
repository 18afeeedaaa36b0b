#include "tools/qviniDocs/kindsPage.h"

#include "tools/qvini/check/findingKind.h"

namespace nQVIniDocs {

namespace {

// A table cell holds no '|' of its own.
std::string cell(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string kindsPage() {
  using namespace nQVIni;
  std::string text =
      "# Finding kinds\n"
      "\n"
      "[Back to the README](../README.md) · [check](check.md) · [fix](fix.md)\n"
      "\n"
      "Every kind of finding that `qvini check`, `qvini fix` and `qvini lsp` report, in\n"
      "the order of qvini's table of kinds, which is also the order of the SARIF\n"
      "rules (a rule's index is its row here, counted from 0). This page is written\n"
      "from that table: `cmake --build --preset native --target kinds-page`\n"
      "writes it again, and a test fails when it differs. The fix column names\n"
      "the tiers of `qvini fix` that repair the kind ([fix](fix.md)).\n"
      "\n"
      "| kind | severity | fix | what it means |\n"
      "|---|---|---|---|\n";
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    text += "| `" + std::string(kind.name) + "` | " + severityName(kind.severity) + " | " +
            repairTiersText(kind) + " | " + cell(sarifRuleText(kind)) + " |\n";
  }
  return text;
}

}  // namespace nQVIniDocs
