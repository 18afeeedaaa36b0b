// qvini check: planted findings and where they stand, the output formats,
// exit codes and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ini/ini.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

namespace {

using nlohmann::json;
using nQVTest::linesOf;
using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

// A finding as the outside sees it, without the message: "" for a null
// section or tag. The line is the editor's; a column other than 1 and the
// loader's line where it differs are given too.
struct tExpected {
  int line;
  const char* severity;
  const char* kind;
  const char* section;
  const char* tag;
  // Rows leave this out for a finding at the start of its line, since place() prints nothing for
  // column 1.
  int column = 1;
  int loaderLine = 0;  // 0: the same as the line
};

std::string place(int line, int column, int loaderLine) {
  std::string text = std::to_string(line);
  if (column != 1) text += ":" + std::to_string(column);
  // A row that leaves loaderLine at 0 thereby claims that the finding has none: if the output
  // carried the key, even with the same number as the line, the texts would differ and the test
  // would fail.
  if (loaderLine != 0) text += " (loader " + std::to_string(loaderLine) + ")";
  return text;
}

// Turns one JSON finding into the text that the tests compare. The keys line, severity, kind,
// section and tag must be present, because operator[] on a const json object must not be asked for
// a missing key. Only column and loaderLine may be absent, and value() then supplies the same
// defaults that tExpected has. The message is left out and is checked by words instead.
std::string describe(const json& finding) {
  // A null cannot be read as a string: get<std::string>() would throw. It becomes "" here, so a
  // null name and an empty one look alike in the result.
  auto text = [](const json& value) {
    return value.is_null() ? std::string() : value.get<std::string>();
  };
  const int line = finding["line"];
  return place(line, finding.value("column", 1), finding.value("loaderLine", 0)) + " " +
         finding["severity"].get<std::string>() + " " + finding["kind"].get<std::string>() + " [" +
         text(finding["section"]) + "] <" + text(finding["tag"]) + ">";
}

// Must keep exactly the layout of the JSON overload, as the tests compare the two results as
// strings. The row {4, "warning", "replaced-item", "S", "k", 5, 5} becomes "4:5 (loader 5) warning
// replaced-item [S] <k>".
std::string describe(const tExpected& finding) {
  return place(finding.line, finding.column, finding.loaderLine) + " " + finding.severity + " " +
         finding.kind + " [" + finding.section + "] <" + finding.tag + ">";
}

// One row of the table: a file's text, the options to check it with and everything that check must
// report. The text is a std::string so that it can hold NUL bytes, which the rows with
// "std::string(1, '\0')" need.
struct tCheckCase {
  // Shown by PrintTo when a case fails. The suite is instantiated without a name generator, so the
  // test's own name ends in the row's index, and this is what tells which row it was.
  const char* name;
  std::string text;
  // Placed between "--json" and the path. An option with a separate value takes two elements, as
  // in {"--flags", "10"}, or one when it is written "--flags=10".
  std::vector<std::string> options;
  // The complete list in the order of the output, notes included. Findings that share a line have
  // a fixed order too, so swapping two such rows fails the test.
  std::vector<tExpected> findings;
  // Words that the message of the finding at the same index must hold.
  std::vector<std::vector<std::string>> words = {};
};
// GoogleTest finds this through the parameter's namespace, so it has to stay in the same namespace
// as tCheckCase. Without it a failure would show the bytes of the struct and not the case.
void PrintTo(const tCheckCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest builds a new fixture for each row, so no row shares a folder object with another.
class tQviniCheckTest : public ::testing::TestWithParam<tCheckCase> {
 protected:
  // A member and not a local of a helper, so that it lives until the test body has run qvini on
  // the file written into it.
  tTempFolder folder;
};

// Every finding, in line order, with its severity, section and tag; the
// summary counts them; exit 4 with a warning, 0 without.
TEST_P(tQviniCheckTest, reportsThePlantedFindings) {
  const tCheckCase& c = GetParam();
  const std::string path = folder.write("system.ini", c.text);
  // The row's options come after "--json" and the path comes last, so a row can add options but
  // needs no path of its own.
  std::vector<std::string> arguments = {"check", "--json"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  arguments.push_back(path);
  const tRun run = runQVIni(arguments);
  // Findings belong to the standard output alone. Even a file full of warnings must leave the
  // error stream empty.
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = linesOf(run.out);
  // Stops the test here when there is no output, because lines.back() below needs at least the
  // summary line.
  ASSERT_FALSE(lines.empty());
  std::vector<std::string> found;
  std::vector<std::string> messages;
  // Counted from the printed findings and not from the row, so the summary is checked against what
  // the same run printed, even when the findings themselves are not the expected ones.
  int warnings = 0;
  int notes = 0;
  // The last line is the summary, which has no section or kind and must not reach describe().
  // Writing the bound as i + 1 < size also avoids the unsigned wrap that size - 1 would have for
  // an empty list.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const json finding = json::parse(lines[i]);
    found.push_back(describe(finding));
    messages.push_back(finding["message"]);
    // The comparison yields a bool, which adds 1 or 0.
    warnings += finding["severity"] == "warning";
    notes += finding["severity"] == "note";
  }
  std::vector<std::string> expected;
  for (const tExpected& finding : c.findings) expected.push_back(describe(finding));
  // Comparing the whole lists catches a missing finding, an extra one and a wrong order at once,
  // and the failure prints both lists. EXPECT lets the checks of words, summary and exit code
  // still run.
  EXPECT_EQ(found, expected);
  // Both bounds are needed. A row may give words for its first findings only, or none, and a run
  // that reports too few findings has fewer messages than the row has word lists. An empty inner
  // list skips the finding at its index.
  for (size_t i = 0; i < c.words.size() && i < messages.size(); ++i)
    for (const std::string& word : c.words[i])
      EXPECT_NE(messages[i].find(word), std::string::npos) << messages[i] << " lacks " << word;
  // The objects must be equal as a whole, so a further key in the summary would fail as well. The
  // result is 0 in all the rows because each of these files loads, however many warnings it gets.
  EXPECT_EQ(json::parse(lines.back()),
            (json{{"warnings", warnings}, {"notes", notes}, {"result", 0}}));
  // Notes alone leave the status at 0. A single warning is enough for 4.
  EXPECT_EQ(run.status, warnings > 0 ? 4 : 0);
}

const std::string kMixedRuns =
    "[S]\nA Line1=x\nB Line2=y\nC Line1=p\nC Line3=q\nD Line01=r\nD Line2=s\nx=1\nE Line2=t\n";
// A UTF-8 mark, CR LF, CR, NUL and LF line ends, an empty line, no last line end.
const char kLineEnds[] = "\xEF\xBB\xBF[S]\r\n\r\nbad\rk=1\0k=2\n\nj='x'";
const std::string kChassis =
    "[Chassis1Slot1]\nAddressInfo=PCI::1;x\n[Chassis2Slot1]\nOther=1\n[ chassis3slot1 ]\n"
    "addressinfo=;rest\n[Chassis04Slot1]\nAddressInfo=never\n[Chassis9Slot1]\n"
    "AddressInfo Line1=\"a \"\nAddressInfo Line2=b;c\n";

INSTANTIATE_TEST_SUITE_P(
    check, tQviniCheckTest,
    ::testing::Values(
        tCheckCase{"badLinesWithTheirReasons",
                   "[S]\nnoSeparator\n = v\n[abc\n[ ]\n \t \n\nk=v\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {2, "warning", "bad-line", "S", ""},
                    {3, "warning", "bad-line", "S", ""},
                    {4, "warning", "bad-line", "S", ""},
                    {5, "warning", "bad-line", "S", ""}},
                   {{}, {"no '='"}, {"no tag"}, {"no ']'", "\"S\""}, {"names no section"}}},
        tCheckCase{"extendedSeparatorsAreNamedInTheReason",
                   "[S]\nk v\n:v\nk: v\n",
                   {"--flags", "10"},
                   {{0, "warning", "no-chassis", "", ""},
                    {2, "warning", "bad-line", "S", ""},
                    {3, "warning", "bad-line", "S", ""}},
                   {{}, {"':'"}, {"no tag"}}},
        tCheckCase{"aBadHeaderBeforeAnySection",
                   "[abc\nk=v\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {1, "warning", "bad-line", "", ""},
                    {2, "warning", "outside-section", "", "k"}},
                   {{}, {"no section"}}},
        tCheckCase{"anEmptyValueIsDropped",
                   "k=\n[S]\nAddressInfo =  \n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {1, "warning", "dropped-item", "", "k"},
                    {3, "warning", "dropped-item", "S", "AddressInfo"}}},
        tCheckCase{"flag1KeepsEmptyValues",
                   "[S]\nk=\n",
                   {"--flags", "3"},
                   {{0, "warning", "no-chassis", "", ""}}},
        tCheckCase{
            "itemsBeforeTheFirstHeader",
            "; c\na=1\n[S]\n",
            {},
            {{0, "warning", "no-chassis", "", ""}, {2, "warning", "outside-section", "", "a"}}},
        tCheckCase{"flag8GathersThemInANullSection",
                   "a: 1\na=2\n[(null)]\nb=3\n",
                   {"--flags=10"},
                   {{0, "warning", "no-chassis", "", ""},
                    {2, "warning", "replaced-item", "(null)", "a"},
                    {3, "warning", "merged-section", "(null)", ""}}},
        tCheckCase{"aRepeatedHeaderAndTag",
                   "[A]\nk=1\n[x]\n[ a ]\nK=\"2\"\nk=3\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {4, "warning", "merged-section", "A", ""},
                    {5, "warning", "replaced-item", "A", "K"},
                    {6, "warning", "replaced-item", "A", "k"}},
                   {{},
                    {"line 1"},
                    {"\"2\" from line 5", "\"1\" from line 2"},
                    {"\"3\" from line 6", "\"1\" from line 2"}}},
        tCheckCase{"noMergeMeansNoRepeats",
                   "[A]\nk=1\n[A]\nk=2\n",
                   {"--no-merge"},
                   {{0, "warning", "no-chassis", "", ""}}},
        tCheckCase{"caseSensitiveNamesDoNotRepeat",
                   "[A]\nk=1\nK=1\n[a]\n",
                   {"--case-sensitive"},
                   {{0, "warning", "no-chassis", "", ""}}},
        tCheckCase{"singleQuotesAreKept",
                   "[S]\nk='v'\nj=\"'w'\"\ni=''\nh='\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {2, "warning", "kept-quotes", "S", "k"},
                    {4, "warning", "kept-quotes", "S", "i"}}},
        tCheckCase{"flag4StripsThem",
                   "[S]\nk='v'\n",
                   {"--flags", "6"},
                   {{0, "warning", "no-chassis", "", ""}}},
        tCheckCase{"oddAndPlainRuns",
                   kMixedRuns,
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {2, "warning", "odd-run", "S", "A"},
                    {2, "note", "joined-value", "S", "A"},
                    {4, "warning", "odd-run", "S", "C"},
                    {4, "note", "joined-value", "S", "C"},
                    {6, "note", "joined-value", "S", "D"},
                    {9, "warning", "broken-run", "S", "E Line2"}},
                   {{},
                    {"\"A\"", "\"B\" at line 3"},
                    {"\"A\" = \"xy\""},
                    {"1, 3 instead of 1, 2"},
                    {"\"C\" = \"pq\""},
                    {"\"D\" = \"rs\""},
                    {"a run begins only with a piece numbered 1"}}},
        tCheckCase{"runsFormAfterTheMerge",
                   "[S]\nA Line1=x\n[T]\n[S]\nA Line2=y\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {2, "note", "joined-value", "S", "A"},
                    {4, "warning", "merged-section", "S", ""}},
                   {{}, {"lines 2 to 5", "\"xy\""}}},
        tCheckCase{"chassisSectionsAsTheHookReadsThem",
                   kChassis,
                   {},
                   {{2, "note", "chassis", "Chassis1Slot1", "AddressInfo"},
                    {3, "warning", "no-address", "Chassis2Slot1", ""},
                    {6, "warning", "empty-address", "chassis3slot1", "addressinfo"},
                    {6, "note", "chassis", "chassis3slot1", "addressinfo"},
                    {7, "warning", "near-miss-section", "Chassis04Slot1", ""},
                    {10, "note", "joined-value", "Chassis9Slot1", "AddressInfo"},
                    {10, "note", "chassis", "Chassis9Slot1", "AddressInfo"}},
                   {{"chassis 1", "\"PCI::1\""},
                    {"chassis 2", "-50207"},
                    {"chassis 3", "\";rest\""},
                    {"chassis 3", "\"\""},
                    {"leading zeros", "chassis 4", "did you mean \"Chassis4Slot1\"?"},
                    {"\"a b;c\""},
                    {"chassis 9", "\"a b\""}}},
        tCheckCase{"chassisByteByByte",
                   "[chassis3slot1]\nAddressInfo=x\n[Chassis4Slot1]\naddressinfo=y\n",
                   {"--case-sensitive"},
                   {{1, "warning", "near-miss-section", "chassis3slot1", ""},
                    {3, "warning", "no-address", "Chassis4Slot1", ""},
                    {4, "warning", "near-miss-tag", "Chassis4Slot1", "addressinfo"}},
                   {{"in case", "\"Chassis3Slot1\""}, {}, {"did you mean \"AddressInfo\"?"}}},
        tCheckCase{"noAddressStandsAtTheLastHeader",
                   "[Chassis1Slot1]\nk=1\n[x]\n[Chassis1Slot1]\nAddressInfo=\n",
                   {},
                   {{4, "warning", "merged-section", "Chassis1Slot1", ""},
                    {4, "warning", "no-address", "Chassis1Slot1", ""},
                    {5, "warning", "dropped-item", "Chassis1Slot1", "AddressInfo"}}},
        tCheckCase{"withoutMergingTheFirstSectionSpeaks",
                   "[Chassis1Slot1]\nk=1\n[Chassis1Slot1]\nAddressInfo=a\n",
                   {"--no-merge"},
                   {{1, "warning", "no-address", "Chassis1Slot1", ""}}},
        tCheckCase{"aReplacedAddressIsTheOneSent",
                   "[Chassis1Slot1]\nAddressInfo=old;1\nAddressInfo=new;2\n",
                   {},
                   {{3, "warning", "replaced-item", "Chassis1Slot1", "AddressInfo"},
                    {3, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{}, {"\"new\""}}},
        // The NUL is a character to an editor: the loader's line after it
        // stands within the editor's line, and every later line is one less.
        tCheckCase{"positionsAreTheEditors",
                   std::string(kLineEnds, sizeof kLineEnds - 1),
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {3, "warning", "bad-line", "S", ""},
                    {3, "warning", "line-ends", "", ""},
                    {4, "warning", "nul-byte", "", ""},
                    {4, "warning", "replaced-item", "S", "k", 5, 5},
                    {6, "warning", "kept-quotes", "S", "j", 1, 7}},
                   {{}, {}, {"1 line ends in a CR alone"}, {"\"k=1\""}}},
        // The lines that messages name are the editor's too: after the NUL
        // each is one less than the loader's.
        tCheckCase{"messagesNameTheEditorsLines",
                   "[T]" + std::string(1, '\0') +
                       "[S]\nk=1\nA Line1=x\nB Line2=y\nk=2\nj=1\nj=1\nC Line1=p\nz=0\n"
                       "C Line2=q\n[Chassis1Slot1]\nAddressInfo=PCI::1\nAddressInfo Line1=PCI::\n"
                       "AddressInfo Line2=9\n[Chassis2Slot1]\nAddressInfo=PCI::1\n[x]\n[s]\n"
                       "[Chassis3]\n[Chassis3Slot2]\nAddressInfo=PCI::3\n",
                   {},
                   {{1, "warning", "nul-byte", "", ""},
                    {3, "warning", "odd-run", "S", "A", 1, 4},
                    {3, "note", "joined-value", "S", "A", 1, 4},
                    {5, "warning", "replaced-item", "S", "k", 1, 6},
                    {7, "note", "repeated-item", "S", "j", 1, 8},
                    {8, "note", "joined-value", "S", "C", 1, 9},
                    {10, "warning", "broken-run", "S", "C Line2", 1, 11},
                    {12, "note", "chassis", "Chassis1Slot1", "AddressInfo", 1, 13},
                    {13, "note", "joined-value", "Chassis1Slot1", "AddressInfo", 1, 14},
                    {13, "warning", "joined-repeat", "Chassis1Slot1", "AddressInfo", 1, 14},
                    {16, "warning", "same-address", "Chassis2Slot1", "AddressInfo", 1, 17},
                    {16, "note", "chassis", "Chassis2Slot1", "AddressInfo", 1, 17},
                    {18, "warning", "merged-section", "S", "", 1, 19},
                    {19, "warning", "missing-slot1", "Chassis3", "", 1, 20}},
                   {{},
                    {"lines 3 to 4 ", "\"B\" at line 4)"},
                    {"lines 3 to 4 "},
                    {"\"2\" from line 5,", "\"1\" from line 2"},
                    {"from line 6:"},
                    {"run of line 8 "},
                    {"run of line 8 ", "the item of line 9,"},
                    {},
                    {"lines 13 to 14 "},
                    {"\"PCI::1\" from line 12 and \"PCI::9\" from line 13;",
                     "find the one of line 12,", "read the one of line 12"},
                    {"(line 12)"},
                    {},
                    {"the section of line 1;"},
                    {"\"Chassis3Slot2\" of line 20,"}}},
        // Line ends an editor shows otherwise than the loader reads them,
        // at the first line that does not end in the file's main one.
        tCheckCase{"aLoneCrIsAnOddLineEnd",
                   "[Chassis1Slot1]\rAddressInfo=PCI::1\r",
                   {},
                   {{1, "warning", "line-ends", "", ""},
                    {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{"2 lines end in a CR alone", "(CR LF, the file's main one)"}}},
        tCheckCase{"crCrLfIsALineEndWrittenTwice",
                   "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\r\n",
                   {},
                   {{2, "warning", "line-ends", "", ""},
                    {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{"1 line ends in CR LF, 1 line ends in CR CR LF or LF CR", "written twice",
                     "one CR LF for each"}}},
        tCheckCase{
            "lfAndCrLfMixed",
            "[Chassis1Slot1]\nAddressInfo=PCI::1\r\nk=1\n",
            {},
            {{2, "warning", "line-ends", "", ""},
             {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
            {{"2 lines end in LF, 1 line ends in CR LF", "^M", "(LF, the file's main one)"}}},
        // NULs in a row: one finding, with its bytes and what it costs.
        tCheckCase{
            "aZeroFilledTail",
            "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\n" + std::string(300, '\0'),
            {},
            {{2, "note", "chassis", "Chassis1Slot1", "AddressInfo"},
             {3, "warning", "nul-run", "", ""}},
            {{},
             {"300 NUL bytes in a row (bytes 37 to 336) end the file", "no chassis", "no UTF-16"}}},
        tCheckCase{"aNulRunCutsALine",
                   "[Chassis1Slot1]\nAddressInfo=PCI::1" + std::string(3, '\0') + ";x\n",
                   {},
                   {{2, "warning", "nul-run", "", ""},
                    {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{"3 NUL bytes in a row", "keeps \"AddressInfo=PCI::1\"", "a line of its own"}}},
        tCheckCase{"oneLineEndThroughoutIsClean",
                   "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\nk=1",
                   {},
                   {{2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}}},
        // The mark after a NUL byte stands at its byte of the editor's line.
        tCheckCase{"aStrayMarkTellsTheFindingsItCauses",
                   "\xEF\xBB\xBF\xEF\xBB\xBF[S]\na=1\nb=2\n[T]\n\xEF\xBB\xBF;c\nk=1" +
                       std::string(1, '\0') + "x\xEF\xBB\xBF=2\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {1, "warning", "stray-bom", "", ""},
                    {5, "warning", "stray-bom", "T", ""},
                    {6, "warning", "nul-byte", "", ""},
                    {6, "warning", "stray-bom", "T", "", 5, 7}},
                   {{},
                    {"\"[S]\"", "2 items after it (lines 2 to 3)"},
                    {"skips the line"},
                    {},
                    {"stands at byte 6 of the line"}}},
        // A slip that the loader shows in several ways is one finding.
        tCheckCase{"aMergeConflictIsOneFindingForItsMarkers",
                   "[Chassis1Slot1]\n<<<<<<< HEAD\nAddressInfo=PCI::4\n||||||| base\n"
                   "AddressInfo=PCI::3\n=======\nAddressInfo=PCI::5\n>>>>>>> b\n",
                   {},
                   {{2, "warning", "conflict-marker", "Chassis1Slot1", ""},
                    {5, "warning", "replaced-item", "Chassis1Slot1", "AddressInfo"},
                    {7, "warning", "replaced-item", "Chassis1Slot1", "AddressInfo"},
                    {7, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{"ends at line 8", "chassis 1 sends \"PCI::5\"",
                     "from line 7, of the side after the \"=======\" of line 6"}}},
        // The loader reads "#AddressInfo" as a tag: an item commented out
        // as its header was is meant as none.
        tCheckCase{"aHashHeaderWithNothingUnderItStaysABadLine",
                   "[Chassis1Slot1]\nAddressInfo=PCI::4\n#[Chassis2Slot1]\n#AddressInfo=PCI::22\n",
                   {},
                   {{2, "note", "chassis", "Chassis1Slot1", "AddressInfo"},
                    {3, "warning", "bad-line", "Chassis1Slot1", ""}}},
        tCheckCase{"aCommentedHeaderOfADescribedChassisIsNoMissingSlot1Too",
                   "[Chassis2]\nModel=1\n; [Chassis2Slot1]\nAddressInfo=PCI::22\n",
                   {},
                   {{0, "warning", "no-chassis", "", ""},
                    {3, "warning", "commented-header", "Chassis2", ""}},
                   {{},
                    {"the 1 item after it (line 4) joins the section \"Chassis2\" of line 1",
                     "chassis 2 finds no section \"Chassis2Slot1\" and records"}}},
        tCheckCase{
            "itemsBeforeAnyHeaderAreToldWithTheCommentedHeader",
            "//[Chassis1Slot1]\nAddressInfo=PCI::4\nModel=1\n[S]\n",
            {},
            {{0, "warning", "no-chassis", "", ""}, {1, "warning", "commented-header", "", ""}},
            {{},
             {"with '//'", "skips the line as a bad one",
              "ignores the 2 items after it (lines 2 to 3), which stand before any header"}}},
        tCheckCase{"aHeaderCommentedInItsOwnSectionCostsNothing",
                   "[Chassis1Slot1]\nAddressInfo=PCI::4\n;[chassis1slot1]\nModel=1\n",
                   {},
                   {{2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}}},
        tCheckCase{"anAddressRunOutOfOrderIsNoOddRunToo",
                   "[Chassis1Slot1]\nAddressInfo Line1=PCI::\nAddressInfo Line3=0::0\n"
                   "AddressInfo Line2=4::\n",
                   {},
                   {{2, "note", "joined-value", "Chassis1Slot1", "AddressInfo"},
                    {2, "warning", "run-order", "Chassis1Slot1", "AddressInfo"},
                    {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{}, {"1, 3, 2 instead of 1, 2, 3", "chassis 1 sends \"PCI::0::04::\""}}},
        // The base tags of a run are odd-run's to tell, its numbers run-order's.
        tCheckCase{"aRunOfTwoBasesAndItsNumbers",
                   "[Chassis1Slot1]\nAddressInfo Line1=PCI::\nAdress Line3=4::0::0\n",
                   {},
                   {{2, "warning", "odd-run", "Chassis1Slot1", "AddressInfo"},
                    {2, "note", "joined-value", "Chassis1Slot1", "AddressInfo"},
                    {2, "warning", "run-order", "Chassis1Slot1", "AddressInfo"},
                    {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
                   {{"its base tags differ (\"AddressInfo\", then \"Adress\" at line 3)"},
                    {},
                    {"1, 3 instead of 1, 2"}}},
        tCheckCase{
            "piecesCountedFromZeroAreNoBrokenRunToo",
            "[Chassis1Slot1]\nAddressInfo Line0=PCI::\nAddressInfo Line1=4::0\n"
            "AddressInfo Line2=::0\n",
            {},
            {{2, "warning", "run-order", "Chassis1Slot1", "AddressInfo"},
             {3, "note", "joined-value", "Chassis1Slot1", "AddressInfo"},
             {3, "note", "chassis", "Chassis1Slot1", "AddressInfo"}},
            {{"counted from 0", "\"AddressInfo Line0\" of line 2", "without the piece of line 2"}}},
        // A piece 0 of a run that no chassis reads stays a broken run.
        tCheckCase{"aPieceZeroElsewhereIsABrokenRun",
                   "[Chassis1Slot1]\nAddressInfo=PCI::4\n[S]\nk Line0=a\nk Line1=b\n",
                   {},
                   {{2, "note", "chassis", "Chassis1Slot1", "AddressInfo"},
                    {4, "warning", "broken-run", "S", "k Line0"},
                    {5, "note", "joined-value", "S", "k"}}},
        tCheckCase{"spacesOrQuotesAloneAreNoAddressNotAnEndOrAQuote",
                   "[Chassis1Slot1]\nAddressInfo=\"  \"\n[Chassis2Slot1]\nAddressInfo=''\n",
                   {},
                   {{2, "warning", "not-an-address", "Chassis1Slot1", "AddressInfo"},
                    {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"},
                    {4, "warning", "kept-quotes", "Chassis2Slot1", "AddressInfo"},
                    {4, "warning", "not-an-address", "Chassis2Slot1", "AddressInfo"},
                    {4, "note", "chassis", "Chassis2Slot1", "AddressInfo"}}},
        // A second ']' on a header's line: told where a chassis reads the
        // section, not after one ']' nor for a section none reads.
        tCheckCase{
            "aSecondBracketRenamesTheHeaderForWindows",
            "[Chassis2Slot1] ; remote link [to chassis 1]\nAddressInfo=PCI::4\n"
            "[Chassis3Slot1] ; remote link to chassis 1\nAddressInfo=PCI::5\n"
            "[S] ; see [notes]\nk=1\n",
            {},
            {{1, "warning", "header-bracket", "Chassis2Slot1", ""},
             {2, "note", "chassis", "Chassis2Slot1", "AddressInfo"},
             {4, "note", "chassis", "Chassis3Slot1", "AddressInfo"}},
            {{"\"Chassis2Slot1] ; remote link [to chassis 1\"", "no section \"Chassis2Slot1\"",
              "chassis 2 sends \"PCI::4\" in request 0 from line 2"}}},
        // Ctrl-Z, white space to the profile functions, a byte to the loader.
        tCheckCase{
            "ctrlZIsWhiteSpaceToWindowsOnly",
            "[Chassis1Slot1]\nAddressInfo=PCI::4\x1a\n[Chassis2Slot1]\nAddressInfo\x1a=PCI::5\n"
            "[Chassis3Slot1]\nAddressInfo=PCI::\x1a"
            "6\n",
            {},
            {{2, "warning", "address-chars", "Chassis1Slot1", "AddressInfo"},
             {2, "note", "chassis", "Chassis1Slot1", "AddressInfo"},
             {3, "warning", "no-address", "Chassis2Slot1", ""},
             {4, "warning", "near-miss-tag", "Chassis2Slot1", "AddressInfo\x1a"},
             {6, "warning", "address-chars", "Chassis3Slot1", "AddressInfo"},
             {6, "note", "chassis", "Chassis3Slot1", "AddressInfo"}},
            {{"Windows' profile functions take a Ctrl-Z at either end of the value"},
             {},
             {},
             {"Windows' profile functions, which take Ctrl-Z for white space, read it as"}}},
        tCheckCase{"aCleanFileHasNoFindings",
                   "; only comments\n[S]\nk = \"v\"\n[Chassis1Slot1]\nAddressInfo=PCI::1\n",
                   {},
                   {{5, "note", "chassis", "Chassis1Slot1", "AddressInfo"}}},
        tCheckCase{"anEmptyFileHasNoChassis", "", {}, {{0, "warning", "no-chassis", "", ""}}}));

// Returns the keys of one JSON object as they stand in the text. The line must hold exactly one
// object.
std::vector<std::string> keysOf(const std::string& line) {
  // The plain json type sorts its keys by name, so any order in the text would look the same after
  // parsing. ordered_json keeps the order in which the keys were read.
  const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
  std::vector<std::string> keys;
  for (const auto& entry : object.items()) keys.push_back(entry.key());
  return keys;
}

// For tests that need more than a table row: their own file bytes, several output forms of one
// file, or checks on the raw output.
class tQviniCheckFileTest : public ::testing::Test {
 protected:
  // Takes a std::string, so bytes after a NUL are kept, and returns the path to hand to qvini.
  std::string file(const std::string& bytes) { return folder.write("system.ini", bytes); }
  tTempFolder folder;
};

TEST_F(tQviniCheckFileTest, textOutputFollowsTheDiagnosticFormat) {
  const std::string path = file("a=1\n[S]\nk='v'\nk=2\n[Chassis1Slot1]\nAddressInfo=x;y\n");
  const tRun run = runQVIni({"check", path});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 5u);
  // Each finding starts with the path as it was given on the command line, then line and column.
  const std::string prefix = path + ":";
  // rfind with position 0 can match only at the very start, so this tests for a prefix. The
  // wording of the message after the kind is left open.
  EXPECT_EQ(lines[0].rfind(prefix + "1:1: warning: outside-section: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(prefix + "3:1: warning: kept-quotes: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind(prefix + "4:1: warning: replaced-item: ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind(prefix + "6:1: note: chassis: ", 0), 0u) << lines[3];
  // Only qvini fix --unsafe would drop the first k, whose value differs.
  EXPECT_EQ(lines[4],
            "3 warnings, 1 note; qvini fix would fix 0, with --bring-up 0, with --unsafe 1");
}

// Fixes the order of the keys for whoever reads the lines as text. The file yields one note that
// needs no optional key: loaderLine appears only where the two line numbers differ, and tagLength
// only for a cut tag. "file" is there even when a single file is checked.
TEST_F(tQviniCheckFileTest, jsonKeysComeInTheirOrder) {
  const std::string path = file("[Chassis1Slot1]\nAddressInfo=x\n");
  const tRun run = runQVIni({"check", "--json", path});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = linesOf(run.out);
  // One finding and the summary. Their indices are used directly below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(keysOf(lines[0]), (std::vector<std::string>{"line", "column", "severity", "kind",
                                                        "section", "tag", "message", "file"}));
  EXPECT_EQ(keysOf(lines[1]), (std::vector<std::string>{"warnings", "notes", "result"}));
}

// When the file cannot be loaded there is nothing to analyse, so the output is the error and the
// summary alone, in both the text and the JSON form, and the exit code is 1 and not the 4 of
// warnings.
TEST_F(tQviniCheckFileTest, aFailedLoadIsOneErrorAndExit1) {
  struct tFailure {
    std::string path;
    // The loader's result. It has to appear in the text message and again as "result" in the JSON
    // summary.
    int result;
    const char* words;
  };
  // The byte strings hold NULs, so their lengths, 8 and 4, are passed along. Built from the bare
  // literal, a string would end at the first NUL, and the one that begins with a NUL would be
  // empty.
  const std::vector<tFailure> failures = {
      {(folder.path() / "missing.ini").string(), -22, "file not found"},
      {file(std::string("\xFF\xFE[\0S\0]\0", 8)), -3, "save the file as UTF-8 or ANSI"},
      {file(std::string("\x00\x00\xFE\xFF", 4)), -3, "UTF-8 or ANSI"}};
  // Each file is checked twice, as text and as JSON, since the two forms report the failure
  // differently.
  for (const tFailure& failure : failures) {
    const tRun text = runQVIni({"check", failure.path});
    EXPECT_EQ(text.status, 1) << failure.path;
    const std::vector<std::string> lines = linesOf(text.out);
    ASSERT_EQ(lines.size(), 2u) << text.out;
    // No line and column follow the path here, unlike for other findings, because the failure has
    // no position in the file.
    EXPECT_EQ(lines[0].rfind(failure.path + ": error: load-failed: ", 0), 0u) << lines[0];
    // The number is searched with its sign, so -22 must appear as "-22".
    EXPECT_NE(lines[0].find(std::to_string(failure.result)), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(failure.words), std::string::npos) << lines[0];
    // The count of errors leads the summary only in a failed run. Runs that load their file start
    // with the warnings.
    EXPECT_EQ(lines[1], "1 error, 0 warnings, 0 notes");

    const tRun asJson = runQVIni({"check", "--json", failure.path});
    EXPECT_EQ(asJson.status, 1);
    const std::vector<std::string> objects = linesOf(asJson.out);
    ASSERT_EQ(objects.size(), 2u);
    const json finding = json::parse(objects[0]);
    // The JSON form always has a line, so 0 stands for the file as a whole, as it does for
    // no-chassis.
    EXPECT_EQ(finding["line"], 0);
    EXPECT_EQ(finding["severity"], "error");
    EXPECT_EQ(finding["kind"], "load-failed");
    // Tested for null directly, as describe() would not tell null from an empty string.
    EXPECT_TRUE(finding["section"].is_null());
    EXPECT_TRUE(finding["tag"].is_null());
    // The JSON summary has no count of errors, so a reader learns of the failure from a result
    // other than 0.
    EXPECT_EQ(json::parse(objects[1]),
              (json{{"warnings", 0}, {"notes", 0}, {"result", failure.result}}));
  }
}

// A line of megabytes is analysed whole and shown cut.
TEST_F(tQviniCheckFileTest, aHugeLineIsCutInTheMessageAndTheFields) {
  // 3 * 1024 * 1024 is 3145728, the number that the bad line's message must give as its length.
  const std::string longTag(std::size_t{3} * 1024 * 1024, 't');
  const std::string path = file("[S]\n" + longTag + "\n" + longTag + "a=1\n" + longTag + "b=1\n" +
                                longTag + "a=2\nk=" + longTag + "\nk=short\n");
  const tRun run = runQVIni({"check", "--json", path});
  EXPECT_EQ(run.status, 4);
  const std::vector<std::string> lines = linesOf(run.out);
  // no-chassis, the bad line, two replaced items and the summary.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(json::parse(lines[0])["kind"], "no-chassis");
  const json bad = json::parse(lines[1]);
  EXPECT_EQ(bad["line"], 2);
  EXPECT_EQ(bad["kind"], "bad-line");
  // A bound and not an exact size, so the wording may change, but quoting the 3 MB line in full is
  // ruled out.
  EXPECT_LT(bad["message"].get<std::string>().size(), 300u);
  EXPECT_NE(bad["message"].get<std::string>().find("3145728 bytes"), std::string::npos);
  // The tags differ only in their last character, three megabytes in.
  const json replaced = json::parse(lines[2]);
  EXPECT_EQ(replaced["line"], 5);
  // A long name or tag is cut in the object too, with its length.
  EXPECT_EQ(replaced["tag"], longTag.substr(0, 200));
  // The length of the uncut tag, 3145728 plus one for the final a, so a reader can tell that "tag"
  // holds only its first 200 bytes.
  EXPECT_EQ(replaced["tagLength"], longTag.size() + 1);
  EXPECT_LT(replaced["message"].get<std::string>().size(), 400u);
  // Here the replaced value is the huge one and the new one is short. The short one must still be
  // quoted whole.
  const json value = json::parse(lines[3]);
  EXPECT_EQ(value["line"], 7);
  EXPECT_NE(value["message"].get<std::string>().find("\"short\""), std::string::npos);
  // Cutting affects only what is shown. All four findings are still counted.
  EXPECT_EQ(json::parse(lines[4])["warnings"], 4);
}

// A byte that is not part of a UTF-8 character is kept: as \u00HH in JSON
// and SARIF (its Latin-1 character), as \xHH in the text form, like a control
// character.
TEST_F(tQviniCheckFileTest, bytesThatAreNotTextAreEscapedNotReplaced) {
  // Three kinds of byte are planted. 0xFF, the 0xC3 before '=' and the 0xE9 are not valid UTF-8
  // where they stand; 0xC3 0xA9 at the end is a valid two-byte character; 0x01 is a control
  // character. Setting the same tag twice gives a replaced-item whose message quotes both values.
  const std::string path = file("[S\xFF]\nk\xC3=\x01v\nk\xC3=w\xE9\xC3\xA9\n");
  const tRun asJson = runQVIni({"check", "--json", path});
  EXPECT_EQ(asJson.status, 4);
  const std::vector<std::string> lines = linesOf(asJson.out);
  ASSERT_EQ(lines.size(), 3u);
  // Searched in the raw line, since parsing would turn the escape into a character and hide how it
  // was written.
  EXPECT_NE(lines[1].find(R"("section":"S\u00FF","tag":"k\u00C3")"), std::string::npos) << lines[1];
  // The stray 0xE9 is escaped while the valid pair right after it passes through as it is, so
  // escaping goes by character and not by byte above 0x7F. The backslashes before the quotes are
  // JSON's own.
  EXPECT_NE(lines[1].find("\\\"w\\u00E9\xC3\xA9\\\""), std::string::npos) << lines[1];
  const json replaced = json::parse(lines[1]);
  EXPECT_EQ(replaced["section"], "S\xC3\xBF");
  EXPECT_NE(replaced["message"].get<std::string>().find("\"\x01v\""), std::string::npos);

  // The same file in the text form, where the escapes are for a person to read, so \x01 and \xC3
  // show up as four visible characters each.
  const tRun text = runQVIni({"check", path});
  EXPECT_EQ(text.status, 4);
  EXPECT_NE(text.out.find("\"\\x01v\""), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\"k\\xC3\" is set again"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\"w\\xE9\xC3\xA9\""), std::string::npos) << text.out;
  // Neither raw byte may reach the terminal anywhere in the output, not just in the message looked
  // at above.
  EXPECT_EQ(text.out.find('\x01'), std::string::npos);
  EXPECT_EQ(text.out.find('\xFF'), std::string::npos);

  const tRun sarif = runQVIni({"check", "--sarif", path});
  EXPECT_NE(sarif.out.find(R"(\"k\u00C3\" is set again)"), std::string::npos) << sarif.out;
}

TEST_F(tQviniCheckFileTest, aFileWithManyFindingsReportsEveryOne) {
  std::string text = "[S]\n";
  for (int i = 0; i < 5000; ++i)
    text += "bad line " + std::to_string(i) + "\nk=" + std::to_string(i) + "\n";
  const tRun run = runQVIni({"check", "--json", file(text)});
  EXPECT_EQ(run.status, 4);
  const std::vector<std::string> lines = linesOf(run.out);
  // 5000 bad lines, 4999 replaced items, since the first k replaces nothing, and one no-chassis
  // make 10000 findings, and the summary is one more line.
  ASSERT_EQ(lines.size(), 10001u);
  // The last finding stands at index 9999 and belongs to round 4999: 3 + 2 * 4999 is 10001.
  EXPECT_EQ(json::parse(lines[9999])["line"], 10001);
  EXPECT_EQ(json::parse(lines.back())["warnings"], 10000);
}

}  // namespace

namespace {

// Checks one of the example files and returns every output line parsed, with the summary as the
// last element. A wrong status fails the test but does not stop it, so callers must still make
// sure the list is not empty before they use its end.
std::vector<json> checkExample(const char* name, int status) {
  const tRun run = runQVIni({"check", "--json", std::string(QVINI_EXAMPLES_DIR) + "/" + name});
  EXPECT_EQ(run.status, status) << run.out << run.err;
  std::vector<json> objects;
  for (const std::string& line : linesOf(run.out)) objects.push_back(json::parse(line));
  return objects;
}

// Ties the flawed example to the kinds it demonstrates. A second finding of a listed kind, or one
// of another kind, makes the list longer and fails, so the example and this list have to be
// changed together.
TEST(tQviniCheckExample, theFlawedExampleShowsEveryKindOnce) {
  const std::vector<json> objects = checkExample("pxiesys-flawed.ini", 4);
  ASSERT_FALSE(objects.empty());
  std::vector<std::string> kinds;
  for (size_t i = 0; i + 1 < objects.size(); ++i) kinds.push_back(objects[i]["kind"]);
  // The order in the file does not matter here. The expected list must therefore be kept in
  // alphabetical order.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"bad-line", "chassis", "dropped-item", "joined-value",
                                             "kept-quotes", "merged-section", "no-address",
                                             "odd-run", "outside-section", "replaced-item"}));
}

// The five notes are counted as well, so adding a chassis or a joined value to the example calls
// for a new number here.
TEST(tQviniCheckExample, theCleanExampleHasNotesOnly) {
  const std::vector<json> objects = checkExample("pxiesys.ini", 0);
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.back(), (json{{"warnings", 0}, {"notes", 5}, {"result", 0}}));
}

}  // namespace

namespace {

// A mistake planted in a file whose chassis 1 comes up: the warnings it
// gives, as "kind@line", on both flavours. Controls give none.
struct tBringUpCase {
  // Printed by PrintTo to identify a failing row, as in tCheckCase.
  const char* name;
  std::string planted;  // from line 3 on
  // Warnings only: the notes of the file, such as the one for chassis 1, are not listed. An empty
  // list makes the row a control, which must exit with 0.
  std::vector<std::string> warnings;
  std::vector<std::string> options = {};
};
// Overload for this table's rows, again in the namespace of the type so that GoogleTest finds it.
void PrintTo(const tBringUpCase& c, std::ostream* out) { *out << c.name; }

const std::string kChassisOne = "[Chassis1Slot1]\nAddressInfo=PCI::1::0::0\n";

// Widens ASCII text by setting a zero byte beside each character: 'A' becomes 41 00, or 00 41 when
// big-endian. No byte order mark is added, which the cases depend on. Bytes above 0x7F would not
// give the right characters.
std::string utf16(const std::string& text, bool bigEndian) {
  std::string bytes;
  for (const char c : text) {
    if (bigEndian) bytes += '\0';
    bytes += c;
    if (!bigEndian) bytes += '\0';
  }
  return bytes;
}

// Kept apart from tQviniCheckTest because its rows have another type and compare only kind and
// line.
class tBringUpTest : public ::testing::TestWithParam<tBringUpCase> {
 protected:
  tTempFolder folder;
};

// Writes the planted text below chassis 1, runs the check and keeps the warnings as "kind@line",
// in output order. Section, tag, column and message are not compared here, so a row stays short.
TEST_P(tBringUpTest, givesItsKindAtItsLine) {
  const tBringUpCase& c = GetParam();
  std::vector<std::string> arguments = {"check", "--json"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  arguments.push_back(folder.write("pxiesys.ini", kChassisOne + c.planted));
  const tRun run = runQVIni(arguments);
  std::vector<std::string> warnings;
  const std::vector<std::string> lines = linesOf(run.out);
  // Again without the last line, whose object has no severity to look at.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const json finding = json::parse(lines[i]);
    // Filters out notes, which nearly any working chassis gives and which would hide the point of
    // the row.
    if (finding["severity"] == "warning")
      warnings.push_back(finding["kind"].get<std::string>() + "@" +
                         std::to_string(finding["line"].get<int>()));
  }
  // The whole output is printed on failure, as the short form leaves out the messages.
  EXPECT_EQ(warnings, c.warnings) << run.out;
  // A control has to exit with 0 although its notes are there.
  EXPECT_EQ(run.status, c.warnings.empty() ? 0 : 4);
}

INSTANTIATE_TEST_SUITE_P(
    check, tBringUpTest,
    ::testing::Values(
        tBringUpCase{
            "misspelledHeader", "[Chasis2Slot1]\nAddressInfo=PCI::2\n", {"near-miss-section@3"}},
        tBringUpCase{
            "swappedLetters", "[Chassis2Slto1]\nAddressInfo=PCI::2\n", {"near-miss-section@3"}},
        tBringUpCase{
            "leadingZeros", "[Chassis02Slot1]\nAddressInfo=PCI::2\n", {"near-miss-section@3"}},
        tBringUpCase{
            "spaceInside", "[Chassis 2 Slot1]\nAddressInfo=PCI::2\n", {"near-miss-section@3"}},
        tBringUpCase{"noNumber", "[ChassisSlot1]\nAddressInfo=PCI::2\n", {"near-miss-section@3"}},
        tBringUpCase{"numberPastTheLast",
                     "[Chassis4294967296Slot1]\nAddressInfo=PCI::2\n",
                     {"near-miss-section@3"}},
        tBringUpCase{"caseWhenNamesCompareByteByByte",
                     "[chassis2slot1]\nAddressInfo=PCI::2\n",
                     {"near-miss-section@3"},
                     {"--case-sensitive"}},
        tBringUpCase{"misspelledKey",
                     "[Chassis2Slot1]\nAdressInfo=PCI::2\n",
                     {"no-address@3", "near-miss-tag@4"}},
        tBringUpCase{"keyWithASpace",
                     "[Chassis2Slot1]\nAddress Info=PCI::2\n",
                     {"no-address@3", "near-miss-tag@4"}},
        tBringUpCase{"keyWithADigit",
                     "[Chassis2Slot1]\nx=1\nAddressInfo1=PCI::2\n",
                     {"no-address@3", "near-miss-tag@5"}},
        tBringUpCase{"aJoinedValueRepeatsAPlainOne",
                     "[Chassis2Slot1]\nAddressInfo Line1=PCI::4\nAddressInfo=PCI::9\n",
                     {"joined-repeat@5"}},
        tBringUpCase{"twoChassisOneAddress",
                     "[Chassis2Slot1]\nAddressInfo=PCI::1::0::0;copy\n",
                     {"same-address@4"}},
        tBringUpCase{"spaceBeforeTheCut",
                     "[Chassis2Slot1]\nAddressInfo = PCI::2 ; remark\n",
                     {"address-space@4"}},
        tBringUpCase{
            "spaceInsideQuotes", "[Chassis2Slot1]\nAddressInfo=\" PCI::2\"\n", {"address-space@4"}},
        tBringUpCase{
            "onlyARemark", "[Chassis2Slot1]\nAddressInfo = ;remark\n", {"empty-address@4"}},
        tBringUpCase{"emptyQuotes", "[Chassis2Slot1]\nAddressInfo=\"\"\n", {"empty-address@4"}},
        tBringUpCase{"aNulCutsTheValue",
                     "[Chassis2Slot1]\nAddressInfo=PCI::2" + std::string(1, '\0') + ";rest\n",
                     {"nul-byte@4"}},
        // A chassis described by another slot or its own section, without its slot 1.
        tBringUpCase{"anotherSlot", "[Chassis2Slot2]\nAddressInfo=PCI::2\n", {"missing-slot1@3"}},
        tBringUpCase{"theChassisOwnSection", "[Chassis2]\nModel=7730\n", {"missing-slot1@3"}},
        // Controls: other sections, a chassis with its slot 1, one with more digits.
        tBringUpCase{"aLongerNumber", "[Chassis12Slot1]\nAddressInfo=PCI::12\n", {}},
        tBringUpCase{"theChassisOwnSectionBesideItsSlot1",
                     "[Chassis2]\nModel=7730\n[Chassis2Slot1]\nAddressInfo=PCI::2\n",
                     {}},
        tBringUpCase{"anUnrelatedSection", "[System]\nName=rack\n", {}},
        tBringUpCase{
            "aNearMissOfAChassisThatHasItsOwn", "[Chassis1Slto1]\nAddressInfo=PCI::9\n", {}}));

// Files that no chassis can use, and UTF-16 without a mark, which is then
// the only finding.
TEST(tBringUpFileTest, wholeFileFindings) {
  tTempFolder folder;
  // A file that would be clean in one-byte text, so what the UTF-16 cases report comes from the
  // encoding alone.
  const std::string text = "[Chassis1Slot1]\r\nAddressInfo=PCI::1\r\n";
  // These files are written without kChassisOne, which would give each of them a usable chassis.
  // The misspelled header gets two warnings, no-chassis at 0 and near-miss-section at 1, while the
  // same slip for chassis 2 in the table above gets one.
  const struct {
    std::string bytes;
    std::vector<std::string> warnings;
  } cases[] = {{"", {"no-chassis@0"}},
               {"[System]\nName=rack\n", {"no-chassis@0"}},
               {"[Chasis1Slot1]\nAddressInfo=PCI::1\n", {"no-chassis@0", "near-miss-section@1"}},
               {utf16(text, false), {"utf16-no-bom@1"}},
               // Zero-filled past its end, UTF-16 is still UTF-16.
               {utf16(text, false) + std::string(64, '\0'), {"utf16-no-bom@1"}},
               {utf16(text, true), {"utf16-no-bom@1"}}};
  for (const auto& c : cases) {
    const tRun run = runQVIni({"check", "--json", folder.write("pxiesys.ini", c.bytes)});
    std::vector<std::string> found;
    const std::vector<std::string> lines = linesOf(run.out);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const json finding = json::parse(lines[i]);
      // Unlike in tBringUpTest no severity is filtered, so a stray note would fail the comparison
      // too.
      found.push_back(finding["kind"].get<std::string>() + "@" +
                      std::to_string(finding["line"].get<int>()));
    }
    EXPECT_EQ(found, c.warnings) << run.out;
    // Each case has at least one warning, so no case may exit with 0.
    EXPECT_EQ(run.status, 4);
  }
}

}  // namespace

namespace {

// Several files: each in line order, in the order given, with one summary;
// JSON findings then name their file; the worst outcome gives the status.
TEST(tQviniCheckFiles, severalFilesShareOneSummary) {
  tTempFolder folder;
  // Both files use the address PCI::1, for chassis 1 here and chassis 2 in the next. Within one
  // file that would be a same-address warning.
  const std::string clean = folder.write("clean.ini", "[Chassis1Slot1]\nAddressInfo=PCI::1\n");
  const std::string flawed = folder.write("flawed.ini", "[Chassis2Slot1]\nAddressInfo=PCI::1\nk\n");
  // Only the path is formed and nothing is written there, so loading it must fail.
  const std::string missing = (folder.path() / "missing.ini").string();

  // The flawed file is given first although its name sorts after the other, which shows that the
  // order of the arguments counts.
  const tRun text = runQVIni({"check", flawed, clean});
  EXPECT_EQ(text.status, 4);
  const std::vector<std::string> lines = linesOf(text.out);
  // Each file is a system of its own: one address in two files is no repeat.
  ASSERT_EQ(lines.size(), 4u) << text.out;
  EXPECT_EQ(lines[0].rfind(flawed + ":2:1: note: chassis: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(flawed + ":3:1: warning: bad-line: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind(clean + ":2:1: note: chassis: ", 0), 0u) << lines[2];
  // The summary adds up both files: one bad line, and a chassis note from each.
  EXPECT_EQ(lines[3], "1 warning, 2 notes");

  // The good file comes first and the missing one second. The run goes through both, and the
  // failure decides the exit code although another file loaded.
  const tRun asJson = runQVIni({"check", "--json", "-q", clean, missing});
  EXPECT_EQ(asJson.status, 1);
  const std::vector<std::string> objects = linesOf(asJson.out);
  // The note of the good file is hidden by -q, which leaves the error and the summary.
  ASSERT_EQ(objects.size(), 2u) << asJson.out;
  const json failed = json::parse(objects[0]);
  EXPECT_EQ(failed["kind"], "load-failed");
  EXPECT_EQ(failed["file"], missing);
  // The hidden note is still counted, and the result is that of the file that failed, not the 0 of
  // the one that loaded.
  EXPECT_EQ(json::parse(objects[1]), (json{{"warnings", 0}, {"notes", 1}, {"result", -22}}));
}

// Uses the long spelling of the option, where the test above uses -q. The output is compared in
// full, so nothing but the summary line may be printed.
TEST(tQviniCheckFiles, quietCountsTheNotesItHides) {
  tTempFolder folder;
  const tRun run =
      runQVIni({"check", "--quiet", folder.write("one.ini", "[Chassis1Slot1]\nAddressInfo=x\n")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0 warnings, 1 note\n");
}

// One log: the tool with its version and a rule per kind, a result per
// finding with its rule, level, message, file and line (no region for the
// file as a whole).
TEST(tQviniCheckFiles, sarifIsOneLogOfTheRun) {
  tTempFolder folder;
  // Gives two findings, no-chassis for the whole file and a bad line at 2. The second file adds
  // one note, which makes three results in the order of the arguments.
  const std::string first = folder.write("first.ini", "[S]\nk\n");
  const std::string second = folder.write("second.ini", "[Chassis1Slot1]\nAddressInfo=x\n");
  const tRun run = runQVIni({"check", "--sarif", first, second});
  EXPECT_EQ(run.status, 4);
  // The log is a single JSON object on one line, with no summary line after it.
  ASSERT_EQ(linesOf(run.out).size(), 1u);
  const json log = json::parse(run.out);
  EXPECT_EQ(log["version"], "2.1.0");
  // Refers into log, as does results below, so log must stay alive and unchanged while they are
  // used.
  const json& driver = log["runs"][0]["tool"]["driver"];
  EXPECT_EQ(driver["name"], "qvini");
  // Only tested for not being empty, so a new release needs no change here.
  EXPECT_FALSE(driver["version"].get<std::string>().empty());
  std::vector<std::string> rules;
  // Keeps the ids in the order of the log, because ruleIndex below is a position in this list.
  for (const json& rule : driver["rules"]) rules.push_back(rule["id"]);
  // load-failed and near-miss-section do not occur in these two files, so finding them here shows
  // that the rules listed do not depend on what the run found.
  for (const char* kind : {"load-failed", "bad-line", "near-miss-section", "no-chassis", "chassis"})
    EXPECT_NE(std::find(rules.begin(), rules.end(), kind), rules.end()) << kind;
  const json& results = log["runs"][0]["results"];
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0]["ruleId"], "no-chassis");
  // A finding of the whole file points at its start: every result has a region.
  EXPECT_EQ(results[0]["locations"][0]["physicalLocation"]["region"],
            (json{{"startLine", 1}, {"startColumn", 1}}));
  EXPECT_EQ(results[1]["ruleId"], "bad-line");
  EXPECT_EQ(results[1]["level"], "warning");
  EXPECT_EQ(results[1]["locations"][0]["physicalLocation"]["region"]["startLine"], 2);
  // A result names its rule twice, by id and by index, and both must lead to the same rule.
  EXPECT_EQ(rules[results[1]["ruleIndex"].get<size_t>()], "bad-line");
  EXPECT_EQ(results[2]["ruleId"], "chassis");
  EXPECT_EQ(results[2]["level"], "note");
  // Only the file name is searched for, since the rest of the URI depends on the temporary folder.
  EXPECT_NE(results[2]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]
                .get<std::string>()
                .find("second.ini"),
            std::string::npos);
}

// A log of some megabytes, more than is held in memory until it is whole,
// comes out whole and in order all the same.
TEST(tQviniCheckFiles, aLongSarifLogIsOneLogToo) {
  // Enough chassis to push the log past the size asserted below. Each gives one note and so one
  // result.
  constexpr int kChassis = 8000;
  // Chassis n takes two lines, its header at 2n - 1 and its address at 2n. The number is part of
  // the address, so no two are equal and no same-address warning disturbs the status of 0.
  std::string bytes;
  for (int chassis = 1; chassis <= kChassis; ++chassis)
    bytes += "[Chassis" + std::to_string(chassis) + "Slot1]\nAddressInfo=PXI" +
             std::to_string(chassis) + "::0-1\n";
  tTempFolder folder;
  const tRun run = runQVIni({"check", "--sarif", folder.write("many.ini", bytes)});
  EXPECT_EQ(run.status, 0);
  // 2 << 20 is 2097152 bytes. The check keeps the test meaningful: if messages became shorter and
  // the log shrank below this, the test would say so and not pass on a log that is too small to
  // matter.
  EXPECT_GT(run.out.size(), size_t{2} << 20);
  // Parsing the whole output is the main check, as a lost or doubled piece anywhere would most
  // likely break the JSON.
  const json log = json::parse(run.out);
  const json& results = log["runs"][0]["results"];
  ASSERT_EQ(results.size(), static_cast<size_t>(kChassis));
  for (const int chassis : {1, kChassis / 2, kChassis})
    EXPECT_EQ(results[chassis - 1]["locations"][0]["physicalLocation"]["region"]["startLine"],
              2 * chassis);
}

}  // namespace
