// What the server loads, counted by the INI library's own heap: a version
// of a document once, when it comes; code actions judge its fixes the first
// time they are asked; hover, definition, the outline and code actions
// asked again load nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ini/ini.h"
#include "ini/iniHeapRefusal.h"
#include "tests/tools/lsp/lspTestClient.h"

namespace {

using nQVTest::tLspClient;

// A safe fix whose edit stands above its warning (it drops the line that
// sets the kept value before), and a bring-up fix.
const std::string kText =
    "[Chassis1Slot1]\\nAddressInfo = PCI::4::0::0\\nAddressInfo = PCI::5::0::0\\n"
    "AddressInfo = PCI::5::0::0\\n\\n"
    "[Chassis2Slot1]\\nAdressInfo = PCI::6::0::0\\n";
// Positions and ranges asked about.
const std::string kAtLine3 = R"(,"position":{"line":3,"character":1})";
const std::string kActionsAtLine3 =
    R"(,"range":{"start":{"line":3,"character":0},"end":{"line":3,"character":0}},"context":{"diagnostics":[]})";
// The replaced-item warning of line 3 in the context: its safe fix drops line 2.
const std::string kActionsForWarning =
    R"(,"range":{"start":{"line":3,"character":0},"end":{"line":3,"character":0}},"context":{"diagnostics":[{"range":{"start":{"line":3,"character":0},"end":{"line":3,"character":26}},"code":"replaced-item","message":""}]})";
const std::string kActionsOfAll =
    R"(,"range":{"start":{"line":0,"character":0},"end":{"line":99,"character":0}},"context":{"diagnostics":[]})";

TEST(tLspKeptState, aVersionIsLoadedOnceAndItsFixesJudgedOnce) {
  iniHeapResetCounters();
  tLspClient client("file:///nowhere/kept.ini");
  EXPECT_GT(
      client.allocationsOf(client.notification(
          "textDocument/didOpen", R"(,"languageId":"ini","version":1,"text":")" + kText + "\"}")),
      0u);
  // The first code actions judge the bring-up fix and make "fix all" on loads of their own.
  EXPECT_GT(client.allocationsOf(client.request("textDocument/codeAction", kActionsOfAll)), 0u);
  const std::string judged = client.output();
  EXPECT_NE(judged.find("bring-up: renamed the tag"), std::string::npos) << judged;
  EXPECT_NE(judged.find("fix all safe: 1 fix,"), std::string::npos) << judged;
  struct tCase {
    const char* what;
    std::string body;
  };
  const tCase cases[] = {
      {"hover", client.request("textDocument/hover", kAtLine3)},
      {"definition", client.request("textDocument/definition", kAtLine3)},
      {"outline", client.request("textDocument/documentSymbol", "")},
      {"the same code actions", client.request("textDocument/codeAction", kActionsOfAll)},
      {"code actions elsewhere", client.request("textDocument/codeAction", kActionsAtLine3)},
      {"code actions for a warning", client.request("textDocument/codeAction", kActionsForWarning)},
  };
  for (const tCase& one : cases) {
    client.forget();
    EXPECT_EQ(client.allocationsOf(one.body), 0u) << one.what;
    EXPECT_NE(client.output().find("\"result\":"), std::string::npos) << one.what;
  }
  // The last answer names the warning that its fix is for.
  EXPECT_NE(client.output().find(R"("diagnostics":[{"code":"replaced-item")"), std::string::npos)
      << client.output();
  // A new version is loaded again, and its fixes judged again.
  EXPECT_GT(client.allocationsOf(client.notification(
                "textDocument/didChange",
                R"(,"version":2},"contentChanges":[{"text":")" + kText + "Bus = 5\\n\"}]")),
            0u);
  EXPECT_GT(client.allocationsOf(client.request("textDocument/codeAction", kActionsOfAll)), 0u);
}

}  // namespace
