// The harness's command-line surface, run in-process: what each command
// prints, in both forms, and how it answers bad usage.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/hostCommands.h"
#include "host/tOptions.h"
#include "tests/support/tSystemFile.h"

namespace nQVTest {
namespace {

struct tRun {
  int exitStatus;
  std::vector<std::string> lines;  // of standard output
  std::string errors;
};

tRun run(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  tRun result;
  result.exitStatus = nQVHost::runHost(arguments, out, err);
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) result.lines.push_back(line);
  result.errors = err.str();
  return result;
}

typedef std::vector<std::string> tLines;

TEST(HostLifecycle, ThreadsBetweenLoadAndUnload) {
  const tRun r = run({"lifecycle", "--threads", "2", "--json"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.lines, (tLines{"{\"log\":0}", "{\"event\":0}", "{\"log\":2}", "{\"event\":2}",
                             "{\"event\":4}", "{\"event\":5}", "{\"event\":4}", "{\"event\":5}",
                             "{\"event\":3}", "{\"log\":3}", "{\"event\":1}", "{\"log\":1}"}));
}

TEST(HostLifecycle, TextFormSaysTheSame) {
  const tRun r = run({"lifecycle"});
  EXPECT_EQ(r.exitStatus, 0);
  const std::string all = [&] {
    std::string joined;
    for (const std::string& line : r.lines) joined += line + "\n";
    return joined;
  }();
  EXPECT_NE(all.find("package event log: event 0\npackage callback receives event 0\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("package callback receives event 1\npackage event log: event 1\n"),
            std::string::npos)
      << all;
}

struct tVersionRun {
  const char* label;
  std::vector<std::string> arguments;
  tLines lines;
};

const tVersionRun kVersionRuns[] = {
    {"Overlap", {"--upper", "0x1100C000", "--lower", "16793600"}, {"{\"status\":0}"}},
    {"TooOldUnnamed",
     {"--upper", "0x01003fff", "--lower", "0"},
     {"{\"trace\":{\"component\":\"qv7730u\",\"line\":107,\"file\":"
      "\"objects\\\\codegen\\\\qv7730\\\\version\","
      "\"message\":\"version check failed with status = -50253. The calling component desires the "
      "range 0.0.0x0 - 1.0.0x4095 however the installed range is 1.0.0d0 - 17.0.0f0\"}}",
      "{\"status\":-50253}"}},
    {"TooNewNamed",
     {"--upper", "0xFFFFFFFF", "--lower", "0x1100C001", "--name", "nQVDRV100"},
     {"{\"trace\":{\"component\":\"qv7730u\",\"line\":119,\"file\":"
      "\"objects\\\\codegen\\\\qv7730\\\\version\","
      "\"message\":\"version check failed with status = -50252. Component 'nQVDRV100' desires the "
      "range 17.0.0f1 - 255.15.15x4095 however the installed range is 1.0.0d0 - 17.0.0f0\"}}",
      "{\"status\":-50252}"}},
    {"WarningKept",
     {"--upper", "0x1100C000", "--lower", "0x01004000", "--status", "5"},
     {"{\"status\":5}"}},
    {"ErrorKeptUntraced", {"--upper", "1", "--lower", "2", "--status", "-1"}, {"{\"status\":-1}"}},
};

class tHostVersionTest : public ::testing::TestWithParam<tVersionRun> {};

TEST_P(tHostVersionTest, TraceThenStatus) {
  std::vector<std::string> arguments = {"version", "--json"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const tRun r = run(arguments);
  EXPECT_EQ(r.exitStatus, 0) << r.errors;
  EXPECT_EQ(r.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Runs, tHostVersionTest, ::testing::ValuesIn(kVersionRuns),
                         [](const ::testing::TestParamInfo<tVersionRun>& info) {
                           return std::string(info.param.label);
                         });

TEST(HostFinalize, RequestOneThenStatus) {
  EXPECT_EQ(run({"finalize", "--json"}).lines,
            (tLines{"{\"request\":1,\"input\":null,\"output\":null}",
                    "{\"status\":0,\"component\":null,\"file\":null,\"line\":null}"}));
  // With an error the driver performs nothing.
  EXPECT_EQ(run({"finalize", "--status", "-7", "--json"}).lines,
            (tLines{"{\"status\":-7,\"component\":null,\"file\":null,\"line\":null}"}));
}

struct tUsageRun {
  const char* label;
  std::vector<std::string> arguments;
};

const tUsageRun kUsageRuns[] = {
    {"NoCommand", {}},
    {"UnknownCommand", {"start"}},
    {"UnknownOption", {"finalize", "--verbose"}},
    {"MissingValue", {"lifecycle", "--threads"}},
    {"NegativeThreads", {"lifecycle", "--threads", "-1"}},
    {"TooManyThreads", {"lifecycle", "--threads", "1001"}},
    {"BadHex", {"version", "--upper", "0xZZ", "--lower", "0"}},
    {"UpperTooLarge", {"version", "--upper", "4294967296", "--lower", "0"}},
    {"MissingLower", {"version", "--upper", "1"}},
    {"StatusTooLarge", {"finalize", "--status", "2147483648"}},
    {"StatusNotANumber", {"finalize", "--status", "-"}},
    {"BadChassis", {"initialize", "--chassis", "one"}},
};

class tHostUsageTest : public ::testing::TestWithParam<tUsageRun> {};

TEST_P(tHostUsageTest, ExitsTwoWithAMessage) {
  const tRun r = run(GetParam().arguments);
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_FALSE(r.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, tHostUsageTest, ::testing::ValuesIn(kUsageRuns),
                         [](const ::testing::TestParamInfo<tUsageRun>& info) {
                           return std::string(info.param.label);
                         });

TEST(HostUsage, HelpGoesToStandardOutput) {
  const tRun r = run({"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines[0].rfind("usage: qv7730-host", 0), 0u);
}

TEST(HostModule, MissingModuleExitsOne) {
  const tRun r = run({"finalize", "--json", "--module", "no-such-module-here"});
  EXPECT_EQ(r.exitStatus, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].rfind("{\"error\":", 0), 0u);
}

TEST(HostOptions, Numbers) {
  int64_t value = 0;
  EXPECT_TRUE(nQVHost::parseNumber("0x1100C000", false, 0, UINT32_MAX, value));
  EXPECT_EQ(value, 0x1100C000);
  EXPECT_TRUE(nQVHost::parseNumber("-50204", true, INT32_MIN, INT32_MAX, value));
  EXPECT_EQ(value, -50204);
  for (const char* bad : {"", "0x", "12a", "-3", "99999999999999999999", "+"}) {
    EXPECT_FALSE(nQVHost::parseNumber(bad, false, 0, UINT32_MAX, value)) << bad;
  }
}

// Uses the Windows directory, shared on win32: see the lock in CMakeLists.
class tHostInitializeTest : public ::testing::Test {
 protected:
  std::vector<std::string> command(std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"initialize", "--json"};
#if !defined(_WIN32)
    arguments.push_back("--windows-dir");
    arguments.push_back(systemFile.directory());
#endif
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }
  tSystemFile systemFile;
};

TEST_F(tHostInitializeTest, RequestZeroWithAddressAndChassis) {
  systemFile.write("\xEF\xBB\xBF[Chassis3Slot1]\r\nAddressInfo = \"PCI::9::0::0;third\"\r\n");
  const tRun r = run(command({"--chassis", "3"}));
  EXPECT_EQ(r.exitStatus, 0) << r.errors;
  EXPECT_EQ(
      r.lines,
      (tLines{
          "{\"request\":0,\"input\":[{\"string\":\"PCI::9::0::0\"},{\"u32\":3}],\"output\":null}",
          "{\"status\":0,\"component\":null,\"file\":null,\"line\":null}"}));
}

TEST_F(tHostInitializeTest, MissingEntryAndMissingFile) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=x\n");
  EXPECT_EQ(run(command({"--chassis", "2"})).lines,
            (tLines{"{\"status\":-50207,\"component\":\"qv7730u\",\"file\":\"."
                    "\\\\source\\\\t7730Initializer\","
                    "\"line\":144}"}));
  systemFile.remove();
  EXPECT_EQ(run(command({})).lines, (tLines{"{\"status\":-50204,\"component\":\"qv7730u\",\"file\":"
                                            "\".\\\\source\\\\t7730Initializer\","
                                            "\"line\":125}"}));
}

TEST_F(tHostInitializeTest, ErrorOnEntryDoesNothing) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=x\n");
  EXPECT_EQ(run(command({"--status", "-3"})).lines,
            (tLines{"{\"status\":-3,\"component\":null,\"file\":null,\"line\":null}"}));
}

TEST_F(tHostInitializeTest, NonUtf8AddressStaysValidJson) {
  systemFile.write(
      "[Chassis1Slot1]\nAddressInfo=a\xFF"
      "b\n");
  const tRun r = run(command({}));
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0],
            "{\"request\":0,\"input\":[{\"string\":\"a\xEF\xBF\xBD"
            "b\"},{\"u32\":1}],\"output\":null}");
}

#if defined(_WIN32)
TEST(HostInitialize, WindowsDirectoryOptionIsNativeOnly) {
  const tRun r = run({"initialize", "--windows-dir", "C:\\x"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.errors.find("drive_c/windows"), std::string::npos);
}
#endif

}  // namespace
}  // namespace nQVTest
