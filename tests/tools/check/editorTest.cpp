// qvini check in an editor: vim's default 'errorformat' (Debian's vim, run
// with no setup) reads every text finding with the file and the line that
// the check means, on every kind, also for a file name with control
// characters and for messages that quote texts looking like places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"
#include "tools/qvini/check/shownText.h"

namespace {

using nQVTest::linesOf;
using nQVTest::runQVIni;
using nQVTest::tTempFolder;

// Each quickfix entry as "valid|file|line|column", the file made absolute.
std::vector<std::string> quickfixOf(const tTempFolder& folder, const std::string& output) {
  const std::string errors = folder.write("errors.txt", output);
  const std::string result = (folder.path() / "quickfix.txt").string();
  const std::string script = folder.write(
      "read.vim",
      "cgetfile " + errors +
          "\ncall writefile(map(getqflist(), {_, e -> e.valid . '|' . (e.bufnr ? "
          "fnamemodify(bufname(e.bufnr), ':p') : '') . '|' . e.lnum . '|' . e.col}), '" +
          result + "')\nqa!\n");
  const std::string command = "vim -es -u NONE -c 'source " + script + "' </dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(result);
  std::vector<std::string> entries;
  for (std::string line; std::getline(in, line);) entries.push_back(line);
  return entries;
}

// What vim must make of each line of the text output: the file, line and column of
// each finding with a line, nothing valid for the others and the summary.
std::vector<std::string> expectedOf(const std::vector<std::string>& arguments) {
  std::vector<std::string> json = {"check", "--json"};
  json.insert(json.end(), arguments.begin() + 1, arguments.end());
  const std::vector<std::string> objects = linesOf(runQVIni(json).out);
  std::vector<std::string> expected;
  for (size_t i = 0; i + 1 < objects.size(); ++i) {
    const nlohmann::json finding = nlohmann::json::parse(objects[i]);
    const int line = finding["line"];
    const std::string file =
        finding.contains("file") ? finding["file"].get<std::string>() : arguments.back();
    expected.push_back(line > 0 ? "1|" + nQVIni::shownPath(file) + "|" + std::to_string(line) +
                                      "|" + std::to_string(finding["column"].get<int>())
                                : "0||0|0");
  }
  expected.push_back("0||0|0");
  return expected;
}

class tQviniEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v vim >/dev/null 2>&1") != 0) GTEST_SKIP() << "no vim";
  }
  void expectRead(const std::vector<std::string>& arguments) {
    const std::string output = runQVIni(arguments).out;
    EXPECT_EQ(quickfixOf(folder, output), expectedOf(arguments)) << output;
  }
  tTempFolder folder;
};

TEST_F(tQviniEditorTest, everyExampleFindingIsReadWhereItStands) {
  for (const char* name :
       {"pxiesys.ini", "pxiesys-flawed.ini", "pxiesys-bringup.ini", "pxiesys-utf16.ini"}) {
    const std::string path = folder.write(name, "");
    std::ifstream in(std::string(QVINI_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    folder.write(name, bytes.str());
    expectRead({"check", path});
  }
}

TEST_F(tQviniEditorTest, wholeFileFindingsPointNowhereElse) {
  expectRead({"check", folder.write("empty.ini", "")});
  expectRead({"check", (folder.path() / "missing.ini").string()});
}

// Texts of the file that look like places: "name" 5: x, a:1:2:b, (3):, and
// a quote inside a name.
TEST_F(tQviniEditorTest, placesInQuotedTextsAreNotTakenForTheFindings) {
  expectRead({"check", folder.write("places.ini",
                                    "[S \"x\" 5: y]\nk=1\n[s \"x\" 5: y]\nk=a 1: b\nk=x:1:2:y\n"
                                    "k=(3):z\nq 7: =1\nq 7: =2\nbad \"a\" 1: b\n"
                                    "[Chassis1Slot1]\nAddressInfo=PCI:4:0:0\n")});
}

TEST_F(tQviniEditorTest, aFileNameWithControlCharactersStaysOneLine) {
  expectRead({"check", folder.write("line\nbreak\tand\x01.ini", "[S]\nk=1\nk=2\n")});
}

}  // namespace
