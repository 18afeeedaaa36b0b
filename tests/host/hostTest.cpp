// The harness's command-line surface, run in-process: what each command
// prints, in both forms, and how it answers bad usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/output/tJsonLine.h"
#include "tests/host/hostProcess.h"
#include "tests/host/hostRun.h"
#include "tests/support/tSystemFile.h"
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nQVTest {
namespace {

// In the macros below a braced tLines stands inside parentheses, because the preprocessor would
// otherwise split the macro's arguments at the commas between the braces.
typedef std::vector<std::string> tLines;

TEST(HostLifecycle, ThreadsBetweenLoadAndUnload) {
  // Two threads give the pair of events 4 and 5 twice, between event 2 of the load and event 3 of
  // the unload. The whole list is compared, so the order counts: the pairs must not interleave,
  // and the log comes before events 0 and 2 but after events 3 and 1.
  const tRun r = run({"lifecycle", "--threads", "2", "--json"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.lines, (tLines{"{\"log\":0}", "{\"event\":0}", "{\"log\":2}", "{\"event\":2}",
                             "{\"event\":4}", "{\"event\":5}", "{\"event\":4}", "{\"event\":5}",
                             "{\"event\":3}", "{\"log\":3}", "{\"event\":1}", "{\"log\":1}"}));
}

TEST(HostLifecycle, TextFormSaysTheSame) {
  const tRun r = run({"lifecycle"});
  EXPECT_EQ(r.exitStatus, 0);
  // The lines are joined again because each text searched for below spans two of them, which shows
  // that they are neighbours and in which order.
  const std::string all = [&] {
    std::string joined;
    for (const std::string& line : r.lines) joined += line + "\n";
    return joined;
  }();
  // On the way in the log line comes first; on the way out, below, the callback does.
  EXPECT_NE(all.find("package event log: event 0\npackage callback receives event 0\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("package callback receives event 1\npackage event log: event 1\n"),
            std::string::npos)
      << all;
}

// One run of the version command: `arguments` follow the words that all runs share, and `lines` is
// the whole output expected. The label ends up in a test name, so it must be unique in the table
// and hold letters, digits or underscores only.
struct tVersionRun {
  const char* label;
  std::vector<std::string> arguments;
  tLines lines;
};

// The bounds sit right at the ends of the installed range. 16793600 is 0x01004000, so Overlap asks
// for exactly 1.0.0d0 to 17.0.0f0 while mixing hexadecimal and decimal; 0x01003fff is one below
// the lower end and 0x1100C001 one above the upper. The last two runs pass a status in: 5 comes
// back over a range that fits, and -1 comes back without a trace although its range, 2 to 1, lies
// below the installed one.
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
  // A failed version check is a result, not a failure of the harness: the exit status stays 0 and
  // the negative status appears only in the output.
  EXPECT_EQ(r.exitStatus, 0) << r.errors;
  EXPECT_EQ(r.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Runs, tHostVersionTest, ::testing::ValuesIn(kVersionRuns),
                         [](const ::testing::TestParamInfo<tVersionRun>& info) {
                           // The label completes the test's name, as in
                           // Runs/tHostVersionTest.TraceThenStatus/Overlap.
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

// One command line that must be refused, with a label under the same rules as in tVersionRun.
struct tUsageRun {
  const char* label;
  std::vector<std::string> arguments;
};

// The numbers lie just past what their types hold: 4294967296 is 2^32, one more than the
// 0xFFFFFFFF accepted above, and 2147483648 is 2^31, one more than a signed 32-bit status can be.
// "-" is a sign without digits, and MissingValue ends the line right after an option that needs a
// word.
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
    {"RefusalNotANumber", {"lifecycle", "--refuse-allocation", "x"}},
};

class tHostUsageTest : public ::testing::TestWithParam<tUsageRun> {};

TEST_P(tHostUsageTest, ExitsTwoWithAMessage) {
  const tRun r = run(GetParam().arguments);
  // Status 2 is kept for bad usage; a module that cannot be loaded gives 1, as
  // MissingModuleExitsOne expects. The message goes to the error stream, so that whoever reads
  // standard output finds no line there.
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
  std::string all;
  for (const std::string& line : r.lines) all += line + "\n";
  for (const char* option : {"--exit-loaded", "--windows-dir"}) {
    EXPECT_NE(all.find(option), std::string::npos) << option;
  }
  // The tests' own option is taken, not shown.
  EXPECT_EQ(all.find("--refuse-allocation"), std::string::npos);
}

// The process ends with the module loaded: the system's detach at exit still
// delivers events 3 and 1 with their log calls, and they reach the output.
TEST(HostLifecycle, ExitLoadedStillShowsTheDetach) {
  // This needs a process of its own, because the detach comes at the process's exit and in-process
  // that would be the test program's. With one thread there is one pair of events 4 and 5, and the
  // end is the same as after an ordinary unload.
  const tProcessRun r = runHostProcess({"lifecycle", "--exit-loaded", "--threads", "1", "--json"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.lines, (tLines{"{\"log\":0}", "{\"event\":0}", "{\"log\":2}", "{\"event\":2}",
                             "{\"event\":4}", "{\"event\":5}", "{\"event\":3}", "{\"log\":3}",
                             "{\"event\":1}", "{\"log\":1}"}));
}

TEST(HostModule, MissingModuleExitsOne) {
  const tRun r = run({"finalize", "--json", "--module", "no-such-module-here"});
  EXPECT_EQ(r.exitStatus, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  // Only the key is compared, so the wording of the message is free to differ.
  EXPECT_EQ(r.lines[0].rfind("{\"error\":", 0), 0u);
}

// Text from files may be any bytes: the line stays valid JSON, each broken
// sequence shown as one U+FFFD and the byte that broke it read again.
TEST(HostJson, StringsStayValid) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\\n\t\x01\x7f", "\"q\\\"b\\\\\\n\\t\\u0001\x7f\""},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"a\xFF"
       "b",
       "\"a\xEF\xBF\xBD"
       "b\""},
      {"\xE2\x28", "\"\xEF\xBF\xBD(\""},
      {"\xC0\xAF\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"end\xF0\x9F", "\"end\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) EXPECT_EQ(nQVHost::jsonString(c.text), c.quoted) << c.quoted;
}

// Uses the Windows directory, shared on win32: see the lock in CMakeLists.
class tHostInitializeTest : public ::testing::Test {
 protected:
  // The command word stays first whatever the platform adds, so a test may replace element 0 to
  // run another command with the same options.
  std::vector<std::string> command(const std::vector<std::string>& extra) {
    return readingSystemFile({"initialize", "--json"}, systemFile, extra);
  }
  tSystemFile systemFile;
};

TEST_F(tHostInitializeTest, RequestZeroWithAddressAndChassis) {
  // One file brings together a byte order mark, CRLF line ends, blanks around the equals sign and
  // a quoted value. The quotes and everything from the semicolon on are gone from the address
  // expected below, and --chassis 3 selects [Chassis3Slot1].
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
  // The file is readable but has no section for chassis 2. That gives another status and line than
  // the file that is absent, below.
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
  // The entry is present and would serve the default chassis 1, so the lack of a request line can
  // only come from the status passed in.
  systemFile.write("[Chassis1Slot1]\nAddressInfo=x\n");
  EXPECT_EQ(run(command({"--status", "-3"})).lines,
            (tLines{"{\"status\":-3,\"component\":null,\"file\":null,\"line\":null}"}));
}

TEST_F(tHostInitializeTest, NonUtf8AddressStaysValidJson) {
  systemFile.write(
      "[Chassis1Slot1]\nAddressInfo=a\xFF"
      "b\n");
  const tRun r = run(command({}));
  // The second line is the status; only the request line, which carries the address, is compared.
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0],
            "{\"request\":0,\"input\":[{\"string\":\"a\xEF\xBF\xBD"
            "b\"},{\"u32\":1}],\"output\":null}");
}

#if !defined(_WIN32)
// A system file that would block the read or never end is refused before
// the module is even loaded; a folder still goes to the hook, which cannot
// load it.
TEST_F(tHostInitializeTest, SpecialSystemFilesAreRefused) {
  const std::string path = systemFile.path();
  // mkfifo and, below, symlink and mkdir fail when the name is taken, so nothing may be written
  // through systemFile first and each special file is removed before the next is made.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  for (const char* name : {"initialize", "session"}) {
    std::vector<std::string> arguments = command({});
    arguments[0] = name;
    const tRun r = run(arguments);
    EXPECT_EQ(r.exitStatus, 1) << name;
    EXPECT_EQ(r.lines,
              (tLines{"{\"error\":\"" + path + " is a FIFO, not a system description file\"}"}))
        << name;
  }
  systemFile.remove();
  // Reading /dev/zero never reaches an end. The message says device, so the link is followed
  // before the kind of file is judged.
  ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
  EXPECT_EQ(run(command({})).lines,
            (tLines{"{\"error\":\"" + path + " is a device, not a system description file\"}"}));
  systemFile.remove();
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  const tRun folder = run(command({}));
  // The result is already held in `folder`, so the directory can go before the checks.
  rmdir(path.c_str());
  // Unlike the FIFO and the device, a folder gives an ordinary run with the same status as a
  // missing file.
  EXPECT_EQ(folder.exitStatus, 0);
  EXPECT_EQ(folder.lines, (tLines{"{\"status\":-50204,\"component\":\"qv7730u\",\"file\":"
                                  "\".\\\\source\\\\t7730Initializer\",\"line\":125}"}));
}
#endif

#if defined(_WIN32)
// The Windows build counts the option as bad usage, and its message must point to drive_c/windows
// instead.
TEST(HostInitialize, WindowsDirectoryOptionIsNativeOnly) {
  const tRun r = run({"initialize", "--windows-dir", "C:\\x"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.errors.find("drive_c/windows"), std::string::npos);
}
#endif

}  // namespace
}  // namespace nQVTest
