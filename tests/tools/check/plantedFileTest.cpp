// Bring-up mistakes planted one to a file, each with what the harness
// itself (qv7730-host initialize --chassis N, the real module) does with the
// file: qvini check names the chassis at the mistake's line with its kind
// and says the same outcome; each quiet control has no warning.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/commands/hostCommands.h"
#include "systemFile/systemFileRule.h"
#include "tests/support/tSystemFile.h"
#include "tests/tools/qviniTestSupport.h"

namespace nQVTest {
namespace {

using nlohmann::json;

const std::string kRecords = "records " + std::to_string(nQVSystemFile::kErrAddressMissing);

struct tPlanted {
  const char* name;
  std::string text;
  uint32_t chassis;
  // "sends TEXT" with the bytes the request carries, or kRecords.
  std::string outcome;
  // The finding that names the chassis; none for a quiet control.
  const char* kind = nullptr;
  int line = 0;
};
void PrintTo(const tPlanted& planted, std::ostream* out) { *out << planted.name; }

std::string sends(const std::string& address) { return "sends " + address; }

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
  return json(outcome).dump(-1, ' ', false, json::error_handler_t::replace);
}

// An address as check's JSON message holds it once read: in quotes, with '"'
// and '\' escaped, a byte that is not UTF-8 as the Latin-1 character of that
// byte (the planted files hold no UTF-8 beyond ASCII).
std::string asCheckShows(const std::string& address) {
  std::string shown = "\"";
  for (const char c : address) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') shown += '\\';
    if (byte < 0x80) {
      shown += c;
    } else {
      shown += static_cast<char>(0xC0 | (byte >> 6));
      shown += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return shown + "\"";
}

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
    EXPECT_EQ(nQVHost::runHost(arguments, out, err), 0) << err.str();
    std::string does = "nothing";
    for (const std::string& line : linesOf(out.str())) {
      const json record = json::parse(line);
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
  systemFile.write(planted.text);
  EXPECT_EQ(harnessDoes(planted.chassis), asTheHarnessShows(planted.outcome));

  const tRun run = runQVIni({"check", "--json", systemFile.path()});
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_FALSE(lines.empty());
  const int warnings = json::parse(lines.back())["warnings"];
  if (!planted.kind) {
    EXPECT_EQ(warnings, 0) << run.out;
    return;
  }
  const json* named = nullptr;
  std::vector<json> findings;
  for (size_t i = 0; i + 1 < lines.size(); ++i) findings.push_back(json::parse(lines[i]));
  for (const json& finding : findings)
    if (finding["kind"] == planted.kind && finding["line"] == planted.line) named = &finding;
  ASSERT_NE(named, nullptr) << "no " << planted.kind << " at line " << planted.line << ":\n"
                            << run.out;
  const std::string message = (*named)["message"];
  if ((*named)["severity"] == "note") {
    EXPECT_EQ(warnings, 0) << run.out;
    return;
  }
  EXPECT_NE(message.find("chassis " + std::to_string(planted.chassis)), std::string::npos)
      << message;
  const std::string says = planted.outcome == kRecords
                               ? kRecords
                               : sends(asCheckShows(planted.outcome.substr(sends("").size())));
  EXPECT_NE(message.find(says), std::string::npos) << message << "\nlacks " << says;
}

INSTANTIATE_TEST_SUITE_P(
    check, tPlantedFileTest,
    ::testing::Values(
        tPlanted{"aValidContinuationRun",
                 "[Chassis1Slot1]\nAddressInfo Line1 = PCI::4::\nAddressInfo Line2 = 0::0;up\n", 1,
                 sends("PCI::4::0::0")},
        tPlanted{"aHashInAValueThatIsNoAddress",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;# upstream\nNote = port #4\n", 1,
                 sends("PCI::4::0::0")},
        tPlanted{"aChassisWithItsSlot1",
                 "[Chassis1]\nModel = 7730\n[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
                 sends("PCI::4::0::0")},
        tPlanted{"theSameValueRepeated",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nAddressInfo = PCI::4::0::0\n", 1,
                 sends("PCI::4::0::0"), "repeated-item", 3},
        tPlanted{"aHashCommentAfterTheAddress",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0 # upstream port\n", 1,
                 sends("PCI::4::0::0 # upstream port"), "address-chars", 2},
        tPlanted{"aNoBreakSpaceBeforeTheCut",
                 "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\xA0;up\n", 1,
                 sends("PCI::4::0::0\xA0"), "address-chars", 2},
        tPlanted{"aBackslashMeantToContinue", "[Chassis1Slot1]\nAddressInfo = PCI::4::\\\n 0::0\n",
                 1, sends("PCI::4::\\"), "address-chars", 2},
        tPlanted{"theAddressInQuotesBeforeAComment",
                 "[Chassis1Slot1]\nAddressInfo = \"PCI::4::0::0\" ;upstream\n", 1,
                 sends("\"PCI::4::0::0\" "), "address-chars", 2},
        tPlanted{"aPieceOutOfItsRun",
                 "[Chassis1Slot1]\nAddressInfo Line1 = PCI::4::\nModel = 7730\n"
                 "AddressInfo Line2 = 0::0\n",
                 1, sends("PCI::4::"), "broken-run", 4},
        tPlanted{"theSecondPieceBeforeTheFirst",
                 "[Chassis1Slot1]\nAddressInfo Line2 = 0::0\nAddressInfo Line1 = PCI::4::\n", 1,
                 sends("PCI::4::"), "broken-run", 2},
        tPlanted{"aLowerCaseLine",
                 "[Chassis1Slot1]\nAddressInfo line1 = PCI::4::\nAddressInfo line2 = 0::0\n", 1,
                 kRecords, "near-miss-tag", 2},
        tPlanted{"aSpaceBeforeThePieceNumber",
                 "[Chassis1Slot1]\nAddressInfo Line1 = PCI::4::\nAddressInfo Line 2 = 0::0\n", 1,
                 sends("PCI::4::"), "near-miss-tag", 3},
        tPlanted{"aLoneSecondPiece", "[Chassis1Slot1]\nAddressInfo Line2 = PCI::4::0::0\n", 1,
                 kRecords, "near-miss-tag", 2},
        tPlanted{"twoHeadersOnOneLine", "[Chassis2] [Chassis2Slot1]\nAddressInfo = PCI::4::0::0\n",
                 2, kRecords, "missing-slot1", 1},
        tPlanted{"aHeaderThatLostItsBracket",
                 "[Chassis1]\nModel = 7730\n[Chassis1Slot1\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "missing-slot1", 1},
        tPlanted{"theOnlyHeaderLostItsBracket", "[Chassis1Slot1\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "missing-slot1", 1},
        tPlanted{"theItemsBeforeAnyHeader",
                 "AddressInfo = PCI::4::0::0\n[Chassis1]\nModel = 7730\n", 1, kRecords,
                 "missing-slot1", 2},
        tPlanted{"theAddressUnderAnotherSlot", "[Chassis1Slot2]\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "missing-slot1", 1},
        tPlanted{"theSlot1HeaderDeleted",
                 "[Chassis1]\nModel = 7730\n; slot 1\nAddressInfo = PCI::4::0::0\n", 1, kRecords,
                 "missing-slot1", 1},
        tPlanted{"aBlockPastedUnderTheWrongNumber",
                 "[Chassis1]\nModel = 7730\n[Chassis2]\nModel = 7730\n[Chassis1Slot1]\n"
                 "AddressInfo = PCI::4::0::0\n[Chassis1Slot1]\nAddressInfo = PCI::22::0::0\n",
                 2, kRecords, "missing-slot1", 3},
        tPlanted{"theAddressUnderTheWrongNumber",
                 "[Chassis1]\nModel = 7730\n[Chassis0Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "missing-slot1", 1},
        tPlanted{"aFileSavedTwiceWithAMark",
                 "\xEF\xBB\xBF\xEF\xBB\xBF[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
                 kRecords, "stray-bom", 1},
        tPlanted{"aFileJoinedAfterALineWithoutItsEnd",
                 "[System]\nName = rack\xEF\xBB\xBF[Chassis2Slot1]\nAddressInfo = PCI::4::0::0\n",
                 2, kRecords, "stray-bom", 2},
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
                 1, sends("PCI::4::0::0")},
        tPlanted{"aMarkBeforeTheAddressTag",
                 "[Chassis1Slot1]\n\xEF\xBB\xBF"
                 "AddressInfo = PCI::4::0::0\n",
                 1, kRecords, "stray-bom", 2}),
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
