/*
 * Builds the Markdown page of finding kinds: a fixed introduction and table head, then one row for
 * each entry of `kFindingKinds`. Only the rule text in the last column goes through `cell`; the
 * other columns are inserted as they are, so their texts must not hold a `|`.
 */
#include "tools/qviniDocs/kindsPage.h"

#include "tools/qvini/check/findingKind.h"

namespace nQVIniDocs {

namespace {

// A table cell holds no '|' of its own.
std::string cell(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // An unescaped bar would start another column: `a|b` becomes `a\|b`. Line breaks are copied
    // unchanged, so the text has to be a single line to stay in its row.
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
      "Each kind belongs to one family, which `--select` and `--ignore` (and a\n"
      "`qvini.ini`, and a `; qvini: ignore[...]` comment) take as well as its name\n"
      "([choosing and silencing kinds](check.md#choosing-and-silencing-kinds)):\n"
      "`file` for the file's bytes as a whole (its encoding, NUL bytes, line ends,\n"
      "byte-order marks), `line` for a line as the loader reads it, `section` for\n"
      "headers and tags that repeat, and `chassis` for what a chassis reads and\n"
      "sends.\n"
      "\n"
      "| kind | severity | family | fix | what it means |\n"
      "|---|---|---|---|---|\n";
  // Rows follow the array index without sorting or skipping, because the introduction promises
  // that a rule's index is its row counted from 0.
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    // The five cells must keep the order of the table head above.
    text += "| `" + std::string(kind.name) + "` | " + severityName(kind.severity) + " | " +
            familyName(kind.family) + " | " + repairTiersText(kind) + " | " +
            cell(sarifRuleText(kind)) + " |\n";
  }
  return text;
}

}  // namespace nQVIniDocs
