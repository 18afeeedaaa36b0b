// The server reports and fixes the kinds that the document's qvini.ini
// chooses, read again with each change, and none that a comment silences;
// an unused comment is a diagnosis of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/lsp/lspTestClient.h"

namespace {

using nQVTest::tLspClient;

// A repeated header (a safe fix) silenced, and a replaced item (a safe fix
// too) that a config may leave out.
const std::string kText =
    "[Chassis1Slot1]\\nAddressInfo = PCI::4::0::0\\n; qvini: ignore[merged-section]\\n"
    "[chassis1slot1]\\nk=1\\n; qvini: ignore[kept-quotes]\\n"
    "[Chassis2Slot1]\\nAddressInfo = PCI::6::0::0\\nAddressInfo = PCI::7::0::0\\n";
const std::string kActionsOfAll =
    R"(,"range":{"start":{"line":0,"character":0},"end":{"line":99,"character":0}},"context":{"diagnostics":[]})";

bool says(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

TEST(tLspSelection, theDocumentsConfigAndCommentsChooseDiagnosesAndFixes) {
  const nQVTest::tTempFolder folder;
  const std::string path = folder.write("pxiesys.ini", "");
  const std::string config = (folder.path() / "qvini.ini").string();
  std::ofstream(config) << "[qvini]\nignore = chassis\n";
  tLspClient client("file://" + path);
  client.send(client.notification("textDocument/didOpen",
                                  R"(,"languageId":"ini","version":1,"text":")" + kText + "\"}"));
  const std::string published = client.output();
  EXPECT_FALSE(says(published, R"("code":"merged-section")")) << published;
  EXPECT_FALSE(says(published, R"("code":"chassis")")) << published;
  EXPECT_TRUE(says(published, R"("code":"replaced-item")")) << published;
  EXPECT_TRUE(says(published, R"("code":"unused-ignore")")) << published;
  client.forget();
  client.send(client.request("textDocument/codeAction", kActionsOfAll));
  // The silenced header's fix is offered neither alone nor in "fix all".
  EXPECT_FALSE(says(client.output(), "fix all safe")) << client.output();
  EXPECT_FALSE(says(client.output(), "moved the lines of the repeated header")) << client.output();
  EXPECT_TRUE(says(client.output(), "unsafe: dropped the earlier")) << client.output();

  // The config changed: the next version reads it again.
  std::ofstream(config, std::ios::trunc) << "[qvini]\nignore = replaced-item, unused-ignore\n";
  client.forget();
  client.send(client.notification("textDocument/didChange",
                                  R"(,"version":2},"contentChanges":[{"text":")" + kText + "\"}]"));
  const std::string again = client.output();
  EXPECT_FALSE(says(again, R"("code":"replaced-item")")) << again;
  EXPECT_FALSE(says(again, R"("code":"unused-ignore")")) << again;
  EXPECT_TRUE(says(again, R"("code":"chassis")")) << again;
  client.forget();
  client.send(client.request("textDocument/codeAction", kActionsOfAll));
  EXPECT_FALSE(says(client.output(), "unsafe: dropped the earlier")) << client.output();

  // Without its comment the header is fixed, alone and in "fix all".
  std::string unsilenced = kText;
  unsilenced.erase(unsilenced.find("; qvini: ignore[merged-section]\\n"),
                   std::string("; qvini: ignore[merged-section]\\n").size());
  client.send(
      client.notification("textDocument/didChange",
                          R"(,"version":3},"contentChanges":[{"text":")" + unsilenced + "\"}]"));
  client.forget();
  client.send(client.request("textDocument/codeAction", kActionsOfAll));
  EXPECT_TRUE(says(client.output(), "fix all safe: 1 fix,")) << client.output();
}

}  // namespace
