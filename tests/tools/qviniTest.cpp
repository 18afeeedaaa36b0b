/*
 * Runs qvini's command line inside the test process and checks the exit status and the two texts
 * it prints, mostly for dump, get and usage errors. A test writes INI bytes into its fixture's
 * temporary folder, passes the path to runQVIni and looks at the returned status, out and err.
 * Dump's output goes through a helper that parses it as JSON, so those tests compare values and
 * not text. One test skips the command line and hands a document it has altered itself straight to
 * the JSON writer. The usage errors are a table of argument lists run through a single
 * parameterized test.
 */
#include "tools/qvini/qviniCommand.h"
#include "tools/qvini/qviniDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ini/ini.h"
#include "ini/internal/iniHeap.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

namespace {

using nlohmann::json;
using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

class tQviniTest : public ::testing::Test {
 protected:
  // The name is fixed, so a test that needs two files at once has to write the second one under
  // another name.
  std::string file(const std::string& bytes) { return folder.write("system.ini", bytes); }
  // dump's output as JSON; fails the test when it isn't one JSON line.
  json dump(const std::vector<std::string>& arguments, int status) {
    // Standard error must be empty even when status is 1, because a failed load is reported inside
    // the JSON object.
    const tRun run = runQVIni(arguments);
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // The first newline must also be the last character, which rules out a second line. Empty
    // output is caught by json::parse, which throws.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    return json::parse(run.out);
  }
  // GoogleTest builds a new fixture object for each test, so the tests do not share a folder.
  tTempFolder folder;
};

TEST_F(tQviniTest, dumpPrintsTheWholeDocumentInListOrder) {
  const std::string path = file(
      "; chassis\r\n[Chassis1Slot1]\r\nAddressInfo = \"PXI1::0-1;x\"\r\nB Line1=a\r\nB "
      "Line2='b'\r\n\r\n"
      "[Other]\r\nk=v\r\n[chassis1slot1]\r\naddressinfo=again\r\n");
  const json document = dump({"dump", path}, 0);
  // In these initializers a list made up only of pairs that start with a string becomes an object,
  // and other lists become arrays. The extra braces around the single item of Other therefore keep
  // its items an array. The write time is copied from the result, since it cannot be known
  // beforehand, and is checked on its own below.
  const json expected = {
      {"result", 0},
      {"firstBadLine", 6},
      {"lastItemLine", 3},
      {"path", path},
      {"lastWriteTime", document["lastWriteTime"]},
      {"sections",
       {{{"name", "Chassis1Slot1"},
         {"line", 9},
         {"items",
          {{{"tag", "AddressInfo"}, {"value", "again"}, {"line", 10}, {"quote", 0}},
           {{"tag", "B"}, {"value", "a'b'"}, {"line", 4}, {"quote", 0}}}}},
        {{"name", "Other"},
         {"line", 7},
         {"items", {{{"tag", "k"}, {"value", "v"}, {"line", 8}, {"quote", 0}}}}}}}};
  EXPECT_EQ(document, expected);
  EXPECT_GT(document["lastWriteTime"].get<uint64_t>(), 0u);
  // The keys come in the documented order.
  const auto ordered = nlohmann::ordered_json::parse(runQVIni({"dump", path}).out);
  // The plain json type sorts its keys, so only ordered_json can show the order in which they were
  // printed.
  std::vector<std::string> keys;
  for (const auto& entry : ordered.items()) keys.push_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"result", "firstBadLine", "lastItemLine", "path",
                                            "lastWriteTime", "sections"}));
  keys.clear();
  for (const auto& entry : ordered["sections"][0]["items"][0].items()) keys.push_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"tag", "value", "line", "quote"}));
}

TEST_F(tQviniTest, dumpOptionsChangeTheSettingsBeforeTheLoad) {
  const std::string path = file("k: v\nj=\"q\"\n[A]\nx='1'\n[a]\nx=2\nX=3\n");
  // 12 is 8 and 4 together. The lines ahead of the first header are then kept in a section named
  // (null) at line -1, and x ends as 3, the last of its three values.
  const json extended = dump({"dump", "--flags", "12", path}, 0);
  EXPECT_EQ(extended["sections"][0]["name"], "(null)");
  EXPECT_EQ(extended["sections"][0]["line"], -1);
  EXPECT_EQ(extended["sections"][0]["items"][0]["value"], "v");
  EXPECT_EQ(extended["sections"][0]["items"][1]["value"], "\"q\"");
  EXPECT_EQ(extended["sections"][1]["items"][0]["value"], "3");
  EXPECT_EQ(extended["sections"][1]["items"][0]["quote"], 0);

  const json separate = dump({"dump", "--no-merge", "--flags=0x4", path}, 0);
  ASSERT_EQ(separate["sections"].size(), 2u);
  EXPECT_EQ(separate["sections"][0]["items"][0]["value"], "1");
  EXPECT_EQ(separate["sections"][0]["items"][0]["quote"], 39);
  EXPECT_EQ(separate["sections"][1]["items"].size(), 2u);
  EXPECT_EQ(separate["firstBadLine"], 1);

  // The option follows the file here, and A and a, like x and X, now count as different names.
  const json exact = dump({"dump", path, "--case-sensitive"}, 0);
  ASSERT_EQ(exact["sections"].size(), 2u);
  EXPECT_EQ(exact["sections"][1]["name"], "a");
  EXPECT_EQ(exact["sections"][1]["items"].size(), 2u);
}

// Each byte that is not part of a UTF-8 character is the Latin-1 character
// of its value, written as an escape; UTF-8 stays as it is.
TEST_F(tQviniTest, dumpKeepsBytesThatAreNotUtf8AsEscapes) {
  // C3 starts a two-byte character, but the one after k is followed by an equals sign and so
  // stands alone. The C3 A9 after t is complete and stays as it is.
  const std::string path = file("[S\xFF]\nk\xC3=\xE9t\xC3\xA9\xED\xA0\x80\n");
  const tRun run = runQVIni({"dump", path});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(R"("name":"S\u00FF")"), std::string::npos) << run.out;
  // A surrogate's form (ED A0 80) is no UTF-8 character either.
  EXPECT_NE(
      run.out.find("\"tag\":\"k\\u00C3\",\"value\":\"\\u00E9t\xC3\xA9\\u00ED\\u00A0\\u0080\""),
      std::string::npos)
      << run.out;
  // Once parsed, the escape for FF becomes C3 BF, just as if the file had held that character.
  // Only the raw text checked above tells the two apart.
  const json document = json::parse(run.out);
  EXPECT_EQ(document["sections"][0]["name"], "S\xC3\xBF");
}

TEST_F(tQviniTest, aFailedDumpStillPrintsTheObjectWithTheCause) {
  const json missing = dump({"dump", (folder.path() / "missing.ini").string()}, 1);
  EXPECT_EQ(missing["result"], -22);
  EXPECT_EQ(missing["error"], "file not found");
  EXPECT_EQ(missing["sections"], json::array());
  EXPECT_EQ(missing["path"], "");

  // FF FE is the byte-order mark of UTF-16, which the loader refuses with a code of its own.
  const json wide = dump({"dump", file("\xFF\xFE[")}, 1);
  EXPECT_EQ(wide["result"], -3);
  EXPECT_NE(wide["error"].get<std::string>().find("byte-order mark"), std::string::npos);
}

TEST_F(tQviniTest, anItemWithoutAValueIsDumpedAsNull) {
  tIniDocument* document = iniCreateDocument();
  ASSERT_EQ(nQVTest::parseText(document, "[S]\nk=v\n"), 0);
  // These lookups count from 1, while the JSON arrays below count from 0. The value is given back
  // to the library's own heap, and the pointer is cleared so that no freed block is read.
  tIniItem* item = iniItemAt(iniSectionAt(document->sections, 1)->items, 1);
  iniHeapRelease(item->value);
  item->value = nullptr;
  std::ostringstream out;
  // The error text follows from the code passed here, although the document itself was parsed
  // without an error.
  nQVIni::writeDocumentJson(out, document, -12);
  const json dumped = json::parse(out.str());
  EXPECT_TRUE(dumped["sections"][0]["items"][0]["value"].is_null());
  EXPECT_EQ(dumped["error"], "out of memory");
  iniDisposeDocument(document);
}

TEST_F(tQviniTest, getPrintsTheFirstMatchingValue) {
  const std::string path =
      file("[Chassis1Slot1]\nAddressInfo = \" PXI1::0-1;x \"\n[Other]\nAddressInfo=no\n");
  // The default settings strip the double quotes but keep the blanks inside them; flags 0 below
  // leaves the quotes in the value.
  const tRun run = runQVIni({"get", path, "chassis1slot1", "ADDRESSINFO"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, " PXI1::0-1;x \n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(runQVIni({"get", "--flags", "0", path, "Chassis1Slot1", "AddressInfo"}).out,
            "\" PXI1::0-1;x \"\n");
  // The section is spelled exactly, so the tag's case alone causes the 3.
  const tRun exact = runQVIni({"get", "--case-sensitive", path, "Chassis1Slot1", "addressinfo"});
  EXPECT_EQ(exact.status, 3);
  EXPECT_EQ(exact.out, "");
}

TEST_F(tQviniTest, getReportsAMissingSectionOrItemAndAFailedLoad) {
  const std::string path = file("[S]\nk=v\n");
  // A failed lookup exits with 3 and a failed load with 1, so a script can tell them apart.
  const tRun noSection = runQVIni({"get", path, "T", "k"});
  EXPECT_EQ(noSection.status, 3);
  EXPECT_NE(noSection.err.find("no section"), std::string::npos);
  const tRun noItem = runQVIni({"get", path, "S", "j"});
  EXPECT_EQ(noItem.status, 3);
  EXPECT_NE(noItem.err.find("no item"), std::string::npos);
  const tRun noFile = runQVIni({"get", (folder.path() / "missing.ini").string(), "S", "k"});
  EXPECT_EQ(noFile.status, 1);
  EXPECT_EQ(noFile.out, "");
  EXPECT_NE(noFile.err.find("file not found"), std::string::npos);
}

struct tUsageCase {
  const char* name;
  std::vector<std::string> arguments;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const tUsageCase& c, std::ostream* out) { *out << c.name; }

class tQviniUsageTest : public ::testing::TestWithParam<tUsageCase> {};

TEST_P(tQviniUsageTest, isAUsageError) {
  const std::vector<std::string>& arguments = GetParam().arguments;
  const tRun run = runQVIni(arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("usage:"), std::string::npos);
  // Within a command, its own synopsis alone and where its help is; else the program's.
  const char* const commands[] = {"dump", "get", "check", "fix", "chassis", "diff", "lsp"};
  // The empty check comes first because the case without arguments has no arguments[0] to read.
  const bool ofACommand = !arguments.empty() && std::find(std::begin(commands), std::end(commands),
                                                          arguments[0]) != std::end(commands);
  for (const char* other : commands) {
    // The bracket after the name matches a synopsis only. Without it, the hint to run the
    // command's --help would count as one too. For dump alone, just dump's synopsis may appear;
    // for show, all seven must.
    const bool shown = run.err.find(std::string("qvini ") + other + " [") != std::string::npos;
    EXPECT_EQ(shown, !ofACommand || arguments[0] == other) << other << " in " << run.err;
  }
  if (ofACommand) {
    EXPECT_NE(run.err.find("run 'qvini " + arguments[0] + " --help'"), std::string::npos)
        << run.err;
  }
}

// Operands such as f are not created, as the arguments must be refused before a load, which would
// exit with 1. 4294967296 is one more than 32 bits hold and would wrap to 0, a valid setting.
// Number parsers like strtoul accept a leading tab or minus sign, hence those cases. Despite two
// of the names, fix also takes -q, and chassis and diff take --json.
INSTANTIATE_TEST_SUITE_P(
    qvini, tQviniUsageTest,
    ::testing::Values(tUsageCase{"nothing", {}}, tUsageCase{"unknownCommand", {"show", "f"}},
                      tUsageCase{"dumpWithoutFile", {"dump"}},
                      tUsageCase{"dumpTwoFiles", {"dump", "a", "b"}},
                      tUsageCase{"getWithoutTag", {"get", "f", "S"}},
                      tUsageCase{"unknownOption", {"dump", "--merge", "f"}},
                      tUsageCase{"flagsWithoutNumber", {"dump", "f", "--flags"}},
                      tUsageCase{"flagsNotANumber", {"dump", "--flags", "two", "f"}},
                      tUsageCase{"flagsNegative", {"dump", "--flags", "-1", "f"}},
                      tUsageCase{"flagsTooLarge", {"dump", "--flags=4294967296", "f"}},
                      tUsageCase{"flagsTwoPrefixes", {"dump", "--flags", "0x0x2", "f"}},
                      tUsageCase{"flagsLeadingTab", {"dump", "--flags", "\t2", "f"}},
                      tUsageCase{"checkWithoutFile", {"check", "--json"}},
                      tUsageCase{"jsonAndSarif", {"check", "--json", "--sarif", "f"}},
                      tUsageCase{"quietIsCheckOnly", {"get", "-q", "f", "S", "k"}},
                      tUsageCase{"jsonIsCheckOnly", {"dump", "--json", "f"}},
                      tUsageCase{"refusalWithoutNumber",
                                 {"get", "f", "S", "k", "--refuse-allocation"}},
                      tUsageCase{"refusalNotANumber", {"check", "--refuse-allocation=x", "f"}},
                      tUsageCase{"unknownCheckOption", {"check", "--verbose", "f"}},
                      tUsageCase{"helpOfNoCommand", {"help", "show"}},
                      tUsageCase{"helpOfTwoCommands", {"help", "check", "fix"}},
                      tUsageCase{"versionWithMore", {"-V", "f"}}));

TEST_F(tQviniTest, argumentsAfterADoubleDashAreNeverOptions) {
  // The tag itself starts with two dashes. Without the separator, --k would be read as an unknown
  // option and end in a usage error.
  const std::string path = file("[S]\n--k=v\n");
  const tRun run = runQVIni({"get", "--", path, "S", "--k"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "v\n");
}

}  // namespace
