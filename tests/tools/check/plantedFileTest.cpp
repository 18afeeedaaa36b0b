// Bring-up mistakes planted one to a file, each with what the harness
// itself (qv7730-host initialize --chassis N, the real module) does with the
// file: qvini check names the chassis at the mistake's line with its kind
// and says the same outcome; each quiet control has no warning. qvini fix
// leaves that outcome as it is, and where a bring-up repair is planned,
// fix --bring-up makes the harness send the meant address.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/commands/hostCommands.h"
#include "systemFile/systemFileRule.h"
#include "tests/support/tSystemFile.h"
#include "tests/tools/check/plantedFiles.h"
#include "tests/tools/qviniTestSupport.h"

namespace nQVTest {
namespace {

using nlohmann::json;

// `text` in UTF-16 LE, as a shell's ">>" appends it.
std::string utf16Le(const std::string& text) {
  std::string bytes;
  for (const char c : text) bytes += std::string(1, c) + '\0';
  return bytes;
}

const std::string kChassisOne = "[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0\r\n";
const std::string kChassisTwo = "[Chassis2Slot1]\r\nAddressInfo = PCI::5::0::0\r\n";

// A text as the harness's output shows it: a byte that is not UTF-8 as U+FFFD.
std::string asTheHarnessShows(const std::string& outcome) {
  // The default error handler throws on a byte that is not UTF-8, and this one puts U+FFFD in its
  // place. As that loses which byte it was, both sides of the comparison go through here: an
  // address ending in A0 is expected to end in U+FFFD. The result is in JSON quotes.
  return json(outcome).dump(-1, ' ', false, json::error_handler_t::replace);
}

// An address as check's JSON message holds it once read: in quotes, with '"'
// and '\' escaped, a byte that is not UTF-8 as the Latin-1 character of that
// byte (the planted files hold no UTF-8 beyond ASCII).
std::string asCheckShows(const std::string& address) {
  std::string shown = "\"";
  for (const char c : address) {
    // A plain char may be signed, and A0 would then be negative and pass for ASCII in the test
    // below.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') shown += '\\';
    if (byte < 0x80) {
      shown += c;
    } else {
      // The two bytes of a code from U+0080 to U+00FF: for A0 the top two bits give C2 and the low
      // six give A0, so the text holds C2 A0, which is U+00A0.
      shown += static_cast<char>(0xC0 | (byte >> 6));
      shown += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return shown + "\"";
}

// GoogleTest makes a new fixture for each case, so no case sees the system file object of another.
class tPlantedFileTest : public ::testing::TestWithParam<tPlanted> {
 protected:
  // What the harness's initialize command does for the file in place.
  std::string harnessDoes(uint32_t chassis) {
    std::vector<std::string> arguments = {"initialize", "--json", "--chassis",
                                          std::to_string(chassis)};
#if !defined(_WIN32)
    arguments.push_back("--windows-dir");
    arguments.push_back(systemFile.directory());
#endif
    std::ostringstream out;
    std::ostringstream err;
    // The command has to succeed for both outcomes: a chassis without an address shows up as a
    // status in a record, not as a failed run.
    EXPECT_EQ(nQVHost::runHost(arguments, out, err), 0) << err.str();
    // Expected outcomes are in JSON quotes, so this bare word equals none of them, and a run that
    // neither sends nor records fails the comparison.
    std::string does = "nothing";
    for (const std::string& line : linesOf(out.str())) {
      const json record = json::parse(line);
      // Only request 0 carries the address compared here, as its first input. Each key is tested
      // before it is read because the record is const. If several records match, the last one
      // decides.
      if (record.contains("request") && record["request"] == 0)
        does = asTheHarnessShows(sends(record["input"][0]["string"]));
      else if (record.contains("status") && record["status"] != 0)
        does = asTheHarnessShows("records " + std::to_string(record["status"].get<int>()));
    }
    return does;
  }

  tSystemFile systemFile;
};

TEST_P(tPlantedFileTest, checkNamesWhatTheHarnessDoes) {
  const tPlanted& planted = GetParam();
  // The file has to be there before either side runs, as the harness and check read the same one.
  systemFile.write(planted.text);
  // This proves the case itself first: the outcome that check has to state is what the harness
  // really does.
  EXPECT_EQ(harnessDoes(planted.chassis), asTheHarnessShows(planted.outcome));

  const tRun run = runQVIni({"check", "--json", systemFile.path()});
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_FALSE(lines.empty());
  // The last line is the summary object, and the loop over the findings leaves it out.
  const int warnings = json::parse(lines.back())["warnings"];
  // A control may still have notes; only warnings are ruled out.
  if (!planted.kind) {
    EXPECT_EQ(warnings, 0) << run.out;
    return;
  }
  const json* named = nullptr;
  std::vector<json> findings;
  // All findings are stored before a pointer to one is taken, since a growing vector would move
  // them.
  for (size_t i = 0; i + 1 < lines.size(); ++i) findings.push_back(json::parse(lines[i]));
  for (const json& finding : findings)
    if (finding["kind"] == planted.kind && finding["line"] == planted.line) named = &finding;
  // The test has to stop here without a match, because the lines below read through the pointer.
  ASSERT_NE(named, nullptr) << "no " << planted.kind << " at line " << planted.line << ":\n"
                            << run.out;
  const std::string message = (*named)["message"];
  // A planted note is held to its kind and line and to the absence of warnings; its message is not
  // compared.
  if ((*named)["severity"] == "note") {
    EXPECT_EQ(warnings, 0) << run.out;
    return;
  }
  EXPECT_NE(message.find("chassis " + std::to_string(planted.chassis)), std::string::npos)
      << message;
  // A sent address is stripped of "sends " and written again as check quotes it: for an address
  // with its own quotes and a space at the end, the message has to hold sends "\"PCI::4::0::0\" ".
  // The text for a missing address needs no such change.
  const std::string says = planted.outcome == kRecords
                               ? kRecords
                               : sends(asCheckShows(planted.outcome.substr(sends("").size())));
  EXPECT_NE(message.find(says), std::string::npos) << message << "\nlacks " << says;
}

TEST_P(tPlantedFileTest, fixKeepsWhatTheHarnessDoesAndBringUpReachesTheMeantAddress) {
  const tPlanted& planted = GetParam();
  systemFile.write(planted.text);
  const tRun fixed = runQVIni({"fix", systemFile.path()});
  EXPECT_NE(fixed.status, 1) << fixed.err;
  EXPECT_EQ(harnessDoes(planted.chassis), asTheHarnessShows(planted.outcome)) << fixed.err;
  if (planted.broughtUp.empty()) return;
  const tRun broughtUp = runQVIni({"fix", "--bring-up", systemFile.path()});
  EXPECT_NE(broughtUp.status, 1) << broughtUp.err;
  EXPECT_EQ(harnessDoes(planted.chassis), asTheHarnessShows(planted.broughtUp)) << broughtUp.err;
}

INSTANTIATE_TEST_SUITE_P(check, tPlantedFileTest, ::testing::ValuesIn(plantedFiles()),
                         [](const ::testing::TestParamInfo<tPlanted>& info) {
                           return std::string(info.param.name);
                         });

// What editing, merging and pasting leave in a file.
INSTANTIATE_TEST_SUITE_P(
    editMergePaste, tPlantedFileTest,
    ::testing::Values(
        // A header made a comment: its items fall into the section above.
        tPlanted{"aHeaderMadeASemicolonComment",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n;[Chassis2Slot1]\n"
                 "AddressInfo = PCI::22::0::0\n",
                 2, kRecords, "commented-header", 3, sends("PCI::22::0::0")},
        tPlanted{"theSectionAboveSendsTheAddressUnderTheComment",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n; [Chassis2Slot1]\n"
                 "AddressInfo = PCI::22::0::0\n",
                 1, sends("PCI::22::0::0"), "commented-header", 3, sends("PCI::4::0::0")},
        tPlanted{"aHeaderMadeAHashComment",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n# [Chassis2Slot1]\n"
                 "Model = 7730\nAddressInfo = PCI::22::0::0\n",
                 2, kRecords, "commented-header", 3, sends("PCI::22::0::0")},
        tPlanted{"aHeaderMadeASlashComment",
                 "[System]\nName = rack\n//[Chassis2Slot1]\nAddressInfo = PCI::22::0::0\n", 2,
                 kRecords, "commented-header", 3, sends("PCI::22::0::0")},
        // A ']' in a comment after a header: the loader reads the header.
        tPlanted{"aBracketInTheCommentAfterAHeader",
                 "[Chassis2Slot1] ; remote link [to chassis 1]\nAddressInfo = PCI::22::0::0\n", 2,
                 sends("PCI::22::0::0"), "header-bracket", 1},
        tPlanted{"aCommentWithoutABracketAfterAHeader",
                 "[Chassis2Slot1] ; remote link to chassis 1\nAddressInfo = PCI::22::0::0\n", 2,
                 sends("PCI::22::0::0")},
        tPlanted{"theFirstHeaderMadeAComment", "; [Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "commented-header", 1, sends("PCI::4::0::0")},
        tPlanted{"aHeaderMadeACommentWithItsChassisDescribed",
                 "[Chassis3]\nModel = 7730\n;[Chassis3Slot1]\nAddressInfo = PCI::38::0::0\n", 3,
                 kRecords, "commented-header", 3, sends("PCI::38::0::0")},
        tPlanted{"aBlockCommentedOutWhole",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n;[Chassis2Slot1]\n"
                 ";AddressInfo = PCI::22::0::0\n",
                 1, sends("PCI::4::0::0")},
        tPlanted{"anOldHeaderCommentedOutAboveItsNewOne",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n;[Chassis2Slot1]\n"
                 "[Chassis2Slot1]\nAddressInfo = PCI::22::0::0\n",
                 2, sends("PCI::22::0::0")},
        // Two files joined, the first without its final line end.
        tPlanted{"aHeaderJoinedToAnItem",
                 "[System]\nName = rack[Chassis2Slot1]\nAddressInfo = PCI::22::0::0\n", 2, kRecords,
                 "joined-header", 2},
        tPlanted{"aHeaderJoinedToTheAddressBefore",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0[Chassis2Slot1]\n", 1,
                 sends("PCI::4::0::0[Chassis2Slot1]"), "joined-header", 2},
        tPlanted{"aHeaderJoinedToAComment",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n; end of rack A[Chassis2Slot1]\n"
                 "AddressInfo = PCI::22::0::0\n",
                 1, sends("PCI::22::0::0"), "joined-header", 3},
        tPlanted{"aHeaderNamedInAValue",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nNote = see [Chassis2Slot1]\n", 1,
                 sends("PCI::4::0::0")},
        // A merge that left its conflict in the file.
        tPlanted{"aMergeConflict",
                 "[Chassis1Slot1]\n<<<<<<< HEAD\nAddressInfo = PCI::4::0::0\n=======\n"
                 "AddressInfo = PCI::5::0::0\n>>>>>>> rack-b\n",
                 1, sends("PCI::5::0::0"), "conflict-marker", 2},
        tPlanted{"aMergeConflictWithItsAncestor",
                 "[Chassis1Slot1]\nModel = 7730\n<<<<<<< ours\nAddressInfo = PCI::4::0::0\n"
                 "||||||| base\nAddressInfo = PCI::3::0::0\n=======\n>>>>>>> theirs\n",
                 1, sends("PCI::3::0::0"), "conflict-marker", 3},
        tPlanted{"aMergeConflictOverAHeader",
                 "[System]\n<<<<<<< HEAD\n[Chassis2Slot1]\nAddressInfo = PCI::22::0::0\n=======\n"
                 ">>>>>>> rack-b\n",
                 2, sends("PCI::22::0::0"), "conflict-marker", 2},
        tPlanted{"aLoneConflictMarker",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n>>>>>>> rack-b\n", 1,
                 sends("PCI::4::0::0"), "conflict-marker", 3},
        tPlanted{"aMarkerThatDoesNotBeginItsLine",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nBanner = =======\n", 1,
                 sends("PCI::4::0::0")},
        // Values that no driver would take.
        tPlanted{"theSeparatorWrittenTwice", "[Chassis1Slot1]\nAddressInfo == PCI::4::0::0\n", 1,
                 sends("= PCI::4::0::0"), "not-an-address", 2},
        tPlanted{"aSlashCommentAfterTheAddress",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0 // upstream\n", 1,
                 sends("PCI::4::0::0 // upstream"), "not-an-address", 2},
        tPlanted{"aShellVariable", "[Chassis1Slot1]\nAddressInfo = ${RACK_ADDRESS}\n", 1,
                 sends("${RACK_ADDRESS}"), "not-an-address", 2},
        tPlanted{"aTemplateVariable", "[Chassis1Slot1]\nAddressInfo = PCI::{{ bus }}::0::0\n", 1,
                 sends("PCI::{{ bus }}::0::0"), "not-an-address", 2},
        tPlanted{"aBatchVariable", "[Chassis1Slot1]\nAddressInfo = %ADDRESS%\n", 1,
                 sends("%ADDRESS%"), "not-an-address", 2},
        tPlanted{"aScriptsNone", "[Chassis1Slot1]\nAddressInfo = None\n", 1, sends("None"),
                 "not-an-address", 2},
        tPlanted{"aScriptsNull", "[Chassis1Slot1]\nAddressInfo = null;from the template\n", 1,
                 sends("null"), "not-an-address", 2},
        tPlanted{"onlyQuotes", "[Chassis1Slot1]\nAddressInfo = ''\n", 1, sends("''"),
                 "not-an-address", 2},
        tPlanted{"onlySpaces", "[Chassis1Slot1]\nAddressInfo = \"   \"\n", 1, sends("   "),
                 "not-an-address", 2},
        tPlanted{"slashesInAValueThatIsNoAddress",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;see http://wiki/rack-9\n"
                 "Description = http://wiki/rack-9 // bench A\n",
                 1, sends("PCI::4::0::0")},
        // Pieces joined out of order.
        tPlanted{"piecesSortedAsText",
                 "[Chassis1Slot1]\nAddressInfo Line1 = PCI::\nAddressInfo Line10 = 0\n"
                 "AddressInfo Line2 = 4::0::\n",
                 1, sends("PCI::04::0::"), "run-order", 2},
        tPlanted{"piecesCountedFromZero",
                 "[Chassis1Slot1]\nAddressInfo Line0 = PCI::\nAddressInfo Line1 = 4::0\n"
                 "AddressInfo Line2 = ::0\n",
                 1, sends("4::0::0"), "run-order", 2}),
    [](const ::testing::TestParamInfo<tPlanted>& info) { return std::string(info.param.name); });

// What a person cannot see: a mark that came back as text, UTF-16 text
// appended to a single-byte file, characters that show as none or as ASCII.
INSTANTIATE_TEST_SUITE_P(
    unseen, tPlantedFileTest,
    ::testing::Values(
        // A mark read as Latin-1 and written back as UTF-8: three letters
        // at the file's or a line's start; elsewhere letters like others.
        tPlanted{"aMarkThatCameBackAsText",
                 "\xC3\xAF\xC2\xBB\xC2\xBF[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "bom-as-text", 1},
        tPlanted{"aMarkAsTextBeforeALaterHeader",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n\xC3\xAF\xC2\xBB\xC2\xBF"
                 "[Chassis2Slot1]\nModel = 7730\n",
                 2, kRecords, "bom-as-text", 3},
        tPlanted{"theMarkAsTextInAValue",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nNote = \xC3\xAF\xC2\xBB\xC2\xBF\n",
                 1, sends("PCI::4::0::0")},
        // UTF-16 text appended to a single-byte file, with its mark or none;
        // blank lines at the end are no such text.
        tPlanted{"utf16TextAppended", kChassisOne + utf16Le(kChassisTwo), 2, kRecords, "utf16-tail",
                 3},
        tPlanted{"utf16TextAppendedWithItsMark", kChassisOne + "\xFF\xFE" + utf16Le(kChassisTwo), 2,
                 kRecords, "utf16-tail", 3},
        tPlanted{"blankLinesAtTheEnd", kChassisOne + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", 1,
                 sends("PCI::4::0::0")},
        // Characters that show as none or as ASCII: near misses of the name
        // they look like; in a value, characters like others.
        tPlanted{"aZeroWidthSpaceInTheHeader",
                 "[Chassis1\xE2\x80\x8BSlot1]\nAddressInfo = PCI::4::0::0\n", 1, kRecords,
                 "near-miss-section", 1},
        tPlanted{"aFullWidthDigitInTheHeader",
                 "[Chassis\xEF\xBC\x91Slot1]\nAddressInfo = PCI::4::0::0\n", 1, kRecords,
                 "near-miss-section", 1},
        tPlanted{"aZeroWidthJoinerInTheTag",
                 "[Chassis1Slot1]\nAddress\xE2\x80\x8DInfo = PCI::4::0::0\n", 1, kRecords,
                 "near-miss-tag", 2},
        tPlanted{"fullWidthFormsInAValue",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nNote = \xEF\xBC\x91\xE2\x80\x8B\n",
                 1, sends("PCI::4::0::0")}),
    [](const ::testing::TestParamInfo<tPlanted>& info) { return std::string(info.param.name); });

// A file zero-filled past its last write (a power loss): every chassis comes
// up as written, check tells one nul-run and no UTF-16, and chassis prints
// what the harness does; a UTF-16 file so filled stays UTF-16.
class tZeroFilledTest : public tPlantedFileTest {};

TEST_F(tZeroFilledTest, everyChassisComesUpAndOneRunIsTold) {
  const std::string text =
      "[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0\r\n[Chassis2Slot1]\r\n"
      "AddressInfo = PCI::5::0::0\r\n";
  systemFile.write(text + std::string(512, '\0'));
  EXPECT_EQ(harnessDoes(1), asTheHarnessShows(sends("PCI::4::0::0")));
  EXPECT_EQ(harnessDoes(2), asTheHarnessShows(sends("PCI::5::0::0")));
  const tRun check = runQVIni({"check", "--json", systemFile.path()});
  std::vector<std::string> warnings;
  const std::vector<std::string> lines = linesOf(check.out);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const json finding = json::parse(lines[i]);
    if (finding["severity"] == "warning") warnings.push_back(finding["kind"]);
  }
  EXPECT_EQ(warnings, std::vector<std::string>{"nul-run"}) << check.out;
  const tRun chassis = runQVIni({"chassis", systemFile.path()});
  EXPECT_EQ(chassis.status, 0);
  EXPECT_NE(chassis.out.find("chassis 1: sends \"PCI::4::0::0\""), std::string::npos)
      << chassis.out;
  EXPECT_NE(chassis.out.find("chassis 2: sends \"PCI::5::0::0\""), std::string::npos)
      << chassis.out;
}

}  // namespace
}  // namespace nQVTest
