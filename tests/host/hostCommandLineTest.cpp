// The harness's command line as users meet it: help on every command, the
// version, the forms of the numbers and versions it reads, the exit
// statuses of hook errors and lost output.
#include <gtest/gtest.h>

#include <streambuf>
#include <string>
#include <vector>

#include "host/commands/hostExitCodes.h"
#include "host/commands/versionText.h"
#include "platform/qvosl/tSSVersion.h"
#include "tests/host/hostProcess.h"
#include "tests/host/hostRun.h"
#include "tests/support/tSystemFile.h"
#if !defined(_WIN32)
#include <filesystem>
#endif

namespace nQVTest {
namespace {

typedef std::vector<std::string> tLines;

const char* const kCommandNames[] = {"lifecycle", "version", "initialize", "finalize", "session"};

std::string joined(const tLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(HostHelp, EveryCommandExplainsItself) {
  for (const char* name : kCommandNames) {
    for (const char* flag : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(name) + " " + flag);
      const tRun r = run({name, flag});
      EXPECT_EQ(r.exitStatus, nQVHost::kExitSuccess);
      EXPECT_EQ(r.errors, "");
      ASSERT_FALSE(r.lines.empty());
      EXPECT_EQ(r.lines[0].rfind(std::string("usage: qv7730-host ") + name + " --", 0) == 0 ||
                    r.lines[0].rfind(std::string("usage: qv7730-host ") + name + " [--", 0) == 0,
                true)
          << r.lines[0];
      const std::string text = joined(r.lines);
      for (const char* option : {"--json", "--module PATH", "exit status:"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
      }
      EXPECT_EQ(text.find("--refuse-allocation"), std::string::npos);
      for (const std::string& line : r.lines) EXPECT_LE(line.size(), 78u) << line;
    }
  }
}

// Help is help wherever it stands, and nothing runs: not even the options
// before it are judged.
TEST(HostHelp, AmongOtherOptions) {
  const tRun r = run({"initialize", "--json", "--chassis", "x", "--help"});
  EXPECT_EQ(r.exitStatus, nQVHost::kExitSuccess);
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines[0].rfind("usage: qv7730-host initialize", 0), 0u);
  EXPECT_EQ(joined(r.lines).find("{\""), std::string::npos);
}

TEST(HostHelp, ProgramHelpListsEveryExitStatus) {
  const std::string text = joined(run({"--help"}).lines);
  for (const char* entry : {"  0  done", "  1  the module", "  2  usage error",
                            "  3  with --fail-on-status", "--version", "--fail-on-status"}) {
    EXPECT_NE(text.find(entry), std::string::npos) << entry;
  }
}

// The product version is the module's own current version.
TEST(HostVersion, IsTheModulesCurrentVersion) {
  const tRun version = run({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  ASSERT_EQ(version.lines.size(), 1u);

  tSystemFile systemFile;
  const tRun session = run(readingSystemFile({"session", "--json"}, systemFile, {}));
  const std::string head = "{\"version\":{\"current\":\"";
  std::string moduleVersion;
  for (const std::string& line : session.lines) {
    if (line.rfind(head, 0) != 0) continue;
    moduleVersion = line.substr(head.size(), line.find('"', head.size()) - head.size());
  }
  ASSERT_FALSE(moduleVersion.empty()) << joined(session.lines);
  EXPECT_EQ(version.lines[0], "qv7730-host " + moduleVersion);
}

// N counts the requests from 1; 0 refuses none; the count has 64 bits and
// reaches the memory service whole (cut to 32 bits, 2^32 + 1 would refuse
// the first request, the module's load). The finalizer's run shows no
// threads: under Wine the system may start one of its own at any time.
TEST(HostRefusal, ZeroAndSixtyFourBitCountsRefuseNothing) {
  const tRun plain = run({"finalize", "--json"});
  ASSERT_EQ(plain.exitStatus, 0);
  for (const char* count :
       {"0", "0x0", "4294967297", "18446744073709551615", "0xFFFFFFFFFFFFFFFF"}) {
    SCOPED_TRACE(count);
    const tRun r = run({"finalize", "--json", "--refuse-allocation", count});
    EXPECT_EQ(r.exitStatus, 0) << r.errors;
    EXPECT_EQ(r.lines, plain.lines);
  }
  EXPECT_EQ(run({"finalize", "--json", "--refuse-allocation", "1"}).exitStatus,
            nQVHost::kExitFailure);
  for (const char* bad : {"18446744073709551616", "-1", "+1", "1e3", ""}) {
    SCOPED_TRACE(bad);
    const tRun r = run({"lifecycle", "--refuse-allocation", bad});
    EXPECT_EQ(r.exitStatus, nQVHost::kExitUsage);
    EXPECT_TRUE(r.lines.empty());
  }
}

// Every version the platform prints reads back as the same packed word,
// except those whose phase has no letter: "x" stands for twelve of them.
TEST(HostVersionText, ReadsBackWhatThePlatformPrints) {
  const uint32_t fields[] = {0, 1, 0x10101234 & 0xFF0F0FFF, 0xFFFF0FFF, 0x1100C000, 0x01004000};
  for (uint32_t base : fields) {
    for (uint32_t phase = 0; phase <= 0xF; ++phase) {
      const uint32_t packed = (base & ~0xF000u) | phase << 12;
      char text[tSSVersion::kTextCapacity];
      tSSVersion(packed).toString(text);
      SCOPED_TRACE(text);
      uint32_t read = 0;
      const bool lettered = phase == 0x4 || phase == 0x8 || phase == 0xA || phase == 0xC;
      EXPECT_EQ(nQVHost::parseVersion(text, read),
                lettered ? nQVHost::kVersionRead : nQVHost::kVersionAmbiguous);
      if (lettered) {
        EXPECT_EQ(read, packed);
      }
    }
  }
}

TEST(HostVersionText, NumbersAndMalformedText) {
  uint32_t read = 0;
  EXPECT_EQ(nQVHost::parseVersion("0x1100C000", read), nQVHost::kVersionRead);
  EXPECT_EQ(read, 0x1100C000u);
  EXPECT_EQ(nQVHost::parseVersion("285261824", read), nQVHost::kVersionRead);
  EXPECT_EQ(read, 0x1100C000u);
  EXPECT_EQ(nQVHost::parseVersion("255.15.15f4095", read), nQVHost::kVersionRead);
  EXPECT_EQ(read, 0xFFFFCFFFu);
  for (const char* bad :
       {"",          ".",         "17.",       "17.0",        "17.0.0",       "17.0.0f",
        "17.0.0F0",  "17.0.0g0",  "17.0.0ff0", "17.00.0f0",   "017.0.0f0",    "17.0.0f00",
        "256.0.0f0", "17.16.0f0", "17.0.16f0", "17.0.0f4096", "17.0.0f99999", "17..0f0",
        "17.0.0f0 ", " 17.0.0f0", "-1.0.0f0",  "17.0.0.f0",   "0x11.0.0f0",   "4294967296",
        "0x"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(nQVHost::parseVersion(bad, read), nQVHost::kVersionMalformed);
  }
}

// The text form runs the same check as the packed word, and the trace
// prints the range given in the same text.
TEST(HostVersionText, CheckTakesEitherForm) {
  EXPECT_EQ(run({"version", "--json", "--upper", "17.0.0f0", "--lower", "1.0.0d0"}).lines,
            (tLines{"{\"status\":0}"}));
  const tRun r = run({"version", "--json", "--upper", "0.9.0a4095", "--lower", "0.5.3b7"});
  EXPECT_EQ(r.lines,
            run({"version", "--json", "--upper", "0x00908FFF", "--lower", "0x0053A007"}).lines);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_NE(r.lines[0].find("desires the range 0.5.3b7 - 0.9.0a4095 "), std::string::npos)
      << r.lines[0];
  for (const char* bad : {"1.0.0x4095", "17.0.0F0"}) {
    SCOPED_TRACE(bad);
    const tRun refused = run({"version", "--upper", bad, "--lower", "0"});
    EXPECT_EQ(refused.exitStatus, nQVHost::kExitUsage);
    EXPECT_TRUE(refused.lines.empty());
    EXPECT_NE(refused.errors.find(bad), std::string::npos) << refused.errors;
  }
}

struct tStatusRun {
  const char* label;
  std::vector<std::string> arguments;
  bool readsSystemFile;
  int exitStatus;  // with --fail-on-status
};

// The status only decides with --fail-on-status, and only when it is
// negative; what the harness could not do stays exit 1.
const tStatusRun kStatusRuns[] = {
    {"InitializeDone", {"initialize"}, true, 0},
    {"InitializeUnknownChassis", {"initialize", "--chassis", "7"}, true, 3},
    {"InitializeWarningEntry", {"initialize", "--status", "5"}, true, 0},
    {"InitializeErrorEntry", {"initialize", "--status", "-3"}, true, 3},
    {"InitializeWithoutFile", {"initialize", "--windows-dir", "no-such-folder"}, false, 3},
    {"InitializeRefusedLoad", {"initialize", "--refuse-allocation", "1"}, true, 1},
    {"FinalizeDone", {"finalize"}, false, 0},
    {"FinalizeErrorEntry", {"finalize", "--status", "-7"}, false, 3},
    {"FinalizeNoObject", {"finalize", "--refuse-allocation", "3"}, false, 1},
    {"SessionDone", {"session"}, true, 0},
    {"SessionUnknownChassis", {"session", "--chassis", "7"}, true, 3},
};

class tHostStatusTest : public ::testing::TestWithParam<tStatusRun> {
 protected:
  tRun runWith(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
#if defined(_WIN32)
    // The real Windows directory has no folder of that name either.
    if (arguments.size() > 2 && arguments[1] == "--windows-dir") {
      arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
      systemFile.remove();
    }
#endif
    return GetParam().readsSystemFile ? run(readingSystemFile(arguments, systemFile, {}))
                                      : run(arguments);
  }
  void SetUp() override { systemFile.write("[Chassis1Slot1]\nAddressInfo=PCI::4::0::0\n"); }
  tSystemFile systemFile;
};

TEST_P(tHostStatusTest, FailOnStatusDecidesOnlyOnErrors) {
  const tRun shown = runWith({"--json"});
  const tRun failing = runWith({"--json", "--fail-on-status"});
  EXPECT_EQ(failing.exitStatus, GetParam().exitStatus) << failing.errors;
  EXPECT_EQ(shown.exitStatus, GetParam().exitStatus == 3 ? 0 : GetParam().exitStatus);
  EXPECT_EQ(failing.lines, shown.lines);
}

INSTANTIATE_TEST_SUITE_P(Runs, tHostStatusTest, ::testing::ValuesIn(kStatusRuns),
                         [](const ::testing::TestParamInfo<tStatusRun>& info) {
                           return std::string(info.param.label);
                         });

TEST(HostStatus, FailOnStatusOnlyWhereAHookRuns) {
  for (const char* name : {"lifecycle", "version"}) {
    EXPECT_EQ(run({name, "--fail-on-status"}).exitStatus, nQVHost::kExitUsage) << name;
  }
}

#if !defined(_WIN32)
// The hook reads the Windows directory into MAX_PATH bytes, its terminator
// included: 259 characters reach it whole, 260 would leave it none at all.
TEST(HostWindowsDirectory, LongestTheHookCanUse) {
  std::string directory =
      (std::filesystem::temp_directory_path() / ("qv7730-long-" + std::to_string(getpid())))
          .string();
  const std::string top = directory;
  while (directory.size() < 259) {
    directory += "/" + std::string(std::min<std::size_t>(100, 259 - directory.size() - 1), 'd');
  }
  ASSERT_EQ(directory.size(), 259u);
  std::filesystem::create_directories(directory);
  { std::ofstream(directory + "/pxiesys.ini") << "[Chassis1Slot1]\nAddressInfo=far away\n"; }
  const tRun used = run({"initialize", "--json", "--windows-dir", directory});
  const tRun tooLong = run({"initialize", "--json", "--windows-dir", directory + "/"});
  const tRun sessionTooLong = run({"session", "--windows-dir", directory + "/"});
  std::filesystem::remove_all(top);

  EXPECT_EQ(used.exitStatus, 0) << used.errors;
  ASSERT_FALSE(used.lines.empty());
  EXPECT_EQ(used.lines[0],
            "{\"request\":0,\"input\":[{\"string\":\"far away\"},{\"u32\":1}],\"output\":null}");
  for (const tRun* r : {&tooLong, &sessionTooLong}) {
    EXPECT_EQ(r->exitStatus, nQVHost::kExitUsage);
    EXPECT_TRUE(r->lines.empty());
    EXPECT_NE(r->errors.find("260 characters"), std::string::npos) << r->errors;
  }
}
#endif

// A stream whose every write fails, as a full disk does.
class tFullDevice : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(HostOutput, LostOutputIsAFailure) {
  const std::vector<std::vector<std::string>> commands = {
      {"lifecycle", "--json"}, {"finalize"}, {"--help"}, {"--version"}, {"version", "--help"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0] + " " + command.back());
    tFullDevice full;
    tOutputCapture errRoom;
    std::ostream out(&full);
    std::ostream err(&errRoom);
    EXPECT_EQ(nQVHost::runHost(command, out, err), nQVHost::kExitFailure);
    EXPECT_NE(errRoom.text().find("the output could not be written"), std::string::npos)
        << errRoom.text();
  }
  // A usage error writes nothing there and stays one.
  tFullDevice full;
  tOutputCapture errRoom;
  std::ostream out(&full);
  std::ostream err(&errRoom);
  EXPECT_EQ(nQVHost::runHost({"lifecycle", "--threads", "x"}, out, err), nQVHost::kExitUsage);
}

// The program's own standard output on a full device, even when the
// process ends with the module loaded.
TEST(HostOutput, FullDeviceEndsInExitOne) {
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"lifecycle", "--json"}, {"lifecycle", "--exit-loaded"}, {"--version"}}) {
    SCOPED_TRACE(command.back());
    const tProcessRun r = runHostProcess(command, kOutputToFullDevice);
    EXPECT_EQ(r.exitStatus, nQVHost::kExitFailure);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_NE(r.lines.back().find("the output could not be written"), std::string::npos)
        << r.lines.back();
  }
}

// One set of rules for every option: "--option=value" is "--option value",
// a value may begin with a dash, and "--" ends the options, after which no
// command takes words.
TEST(HostOptionRules, AsCommandLinesGo) {
  EXPECT_EQ(run({"finalize", "--json", "--status=5"}).lines,
            run({"finalize", "--json", "--status", "5"}).lines);
  EXPECT_EQ(run({"lifecycle", "--json", "--threads=1001"}).exitStatus, nQVHost::kExitUsage);
  EXPECT_EQ(run({"finalize", "--json", "--status=-7"}).lines,
            (tLines{"{\"status\":-7,\"component\":null,\"file\":null,\"line\":null}"}));
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"lifecycle", "--"}, {"lifecycle", "--", "--json"}, {"lifecycle", "--json=false"}}) {
    SCOPED_TRACE(bad.back());
    EXPECT_EQ(run(bad).exitStatus, nQVHost::kExitUsage);
  }
}

}  // namespace
}  // namespace nQVTest
