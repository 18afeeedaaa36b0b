// What qvini chassis says Windows' profile functions read for each chassis,
// held against the real GetPrivateProfileStringA of the system it runs on
// (Wine for the win32 flavour): a table of files where they read otherwise
// than the component, and controls where they read the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

#if defined(_WIN32)
#include <windows.h>

namespace nQVTest {
namespace {

using nlohmann::json;

struct tReading {
  const char* name;
  std::string text;
};

const tReading kReadings[] = {
    {"plain", "[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0;up\r\n"},
    {"replacedItem", "[Chassis1Slot1]\r\nAddressInfo = PCI::4\r\nAddressInfo = PCI::5\r\n"},
    {"mergedSection",
     "[Chassis1Slot1]\r\nBus = 1\r\n[Other]\r\nx = 1\r\n[chassis1slot1]\r\nAddressInfo = "
     "PCI::7\r\n"},
    {"joinedRun", "[Chassis1Slot1]\r\nAddressInfo Line1 = PCI::\r\nAddressInfo Line2 = 4\r\n"},
    {"joinedRunAndAPlainOne",
     "[Chassis1Slot1]\r\nAddressInfo Line1 = PCI::\r\nAddressInfo Line2 = 4\r\n"
     "AddressInfo = PCI::9\r\n"},
    {"keptQuotes", "[Chassis1Slot1]\r\nAddressInfo = 'PCI::4'\r\n"},
    // The loader drops an item with nothing after its separator; the
    // profile functions read it, empty.
    {"emptyValue", "[Chassis1Slot1]\r\nAddressInfo =\r\n"},
    {"emptyValueBeforeAnother", "[Chassis1Slot1]\r\nAddressInfo =\r\nAddressInfo = PCI::4\r\n"},
    {"emptyValueAfterAnother", "[Chassis1Slot1]\r\nAddressInfo = PCI::4\r\nAddressInfo =\r\n"},
    {"noSeparator", "[Chassis1Slot1]\r\nAddressInfo\r\n"},
    // They take a header's name up to the last ']' of its line, the loader
    // up to the first.
    {"lastBracket", "[Chassis2Slot1] ; remote link [to chassis 1]\r\nAddressInfo = PCI::4\r\n"},
    {"lastBracketOfARepeat",
     "[Chassis2Slot1]\r\nAddressInfo = PCI::4\r\n[Chassis2Slot1] ; see [notes]\r\n"
     "AddressInfo = PCI::5\r\n"},
    {"oneBracket", "[Chassis2Slot1] ; remote link to chassis 1\r\nAddressInfo = PCI::4\r\n"},
    // Ctrl-Z is white space to them wherever they trim.
    {"ctrlZEndsValue", "[Chassis1Slot1]\r\nAddressInfo = PCI::4\x1a\r\n"},
    {"ctrlZEndsFile", "[Chassis1Slot1]\r\nAddressInfo = PCI::4\x1a"},
    {"ctrlZBeforeValue", "[Chassis1Slot1]\r\nAddressInfo =\x1a PCI::4\r\n"},
    {"ctrlZInsideValue",
     "[Chassis1Slot1]\r\nAddressInfo = PCI::\x1a"
     "4\r\n"},
    {"ctrlZEndsTag", "[Chassis1Slot1]\r\nAddressInfo\x1a = PCI::4\r\n"},
    {"ctrlZBeginsLine", "[Chassis1Slot1]\r\n\x1a AddressInfo = PCI::4\r\n"},
    {"ctrlZOnALineOfItsOwn", "[Chassis1Slot1]\r\nAddressInfo = PCI::4\r\n\x1a"},
};

class tProfileReadingTest : public ::testing::TestWithParam<tReading> {
 protected:
  tTempFolder folder;
};

TEST_P(tProfileReadingTest, chassisSaysWhatWindowsReads) {
  const tReading& reading = GetParam();
  const std::string path = folder.write("system.ini", reading.text);
  // Wine keeps a profile file cached until it is told to let go.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  const tRun run = runQVIni({"chassis", "--json", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    const json chassis = json::parse(line);
    const std::string section = "Chassis" + chassis["chassis"].dump() + "Slot1";
    // A default no file holds tells "none" from "".
    const char kNone[] = "\x01none";
    char value[4096];
    GetPrivateProfileStringA(section.c_str(), "AddressInfo", kNone, value, sizeof value,
                             path.c_str());
    const json& profile = chassis["profile"];
    const std::string says =
        profile["value"].is_null() ? std::string(kNone) : profile["value"].get<std::string>();
    EXPECT_EQ(says, value) << section;
  }
}

INSTANTIATE_TEST_SUITE_P(files, tProfileReadingTest, ::testing::ValuesIn(kReadings),
                         [](const ::testing::TestParamInfo<tReading>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nQVTest
#endif
