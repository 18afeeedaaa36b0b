// qvini's command line on the front end it shares with the harness: the help
// of each command says only what that command takes, every example in it
// runs as written, and options with a fixed set of values refuse others.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tools/qvini/qviniCommand.h"
#include "tools/qvini/qviniHeap.h"
#include "tests/tools/qviniTestSupport.h"

namespace nQVTest {
namespace {

const char* const kCommands[] = {"dump", "get", "check", "chassis", "diff"};

std::vector<std::string> helpOf(const char* command) {
  return command == nullptr ? std::vector<std::string>{"--help"}
                            : std::vector<std::string>{command, "--help"};
}

TEST(qviniHelp, eachCommandShowsItsOwnOptionsAndNoOtherCommand) {
  struct tCase {
    const char* command;
    std::vector<const char*> has;
    std::vector<const char*> hasNot;
  };
  const tCase cases[] = {
      {"dump",
       {"usage: qvini dump ", "--flags N", "--no-merge", "\"firstBadLine\"",
        "examples:\n  qvini dump "},
       {"--json", "--sarif", "qvini get", "qvini check", "odd-run", "  3  ",
        "--refuse-allocation"}},
      {"get",
       {"usage: qvini get ", "FILE SECTION TAG", "--case-sensitive", "  3  the section"},
       {"--json", "qvini dump", "qvini check", "odd-run", "\"firstBadLine\""}},
      {"check",
       {"usage: qvini check ", "--json", "--sarif", "-q, --quiet", "odd-run", "load-failed",
        "no-address", "  4  at least one warning"},
       {"qvini dump", "qvini get", "\"firstBadLine\"", "  3  "}},
      {"chassis",
       {"usage: qvini chassis ", "--json", "FILE\n", "textconv", "  1  FILE names nothing"},
       {"--sarif", "-q, --quiet", "-v, --verbose", "odd-run", "qvini check"}},
      {"diff",
       {"usage: qvini diff ", "--json", "-v, --verbose", "OLD NEW", "(OLD:L)", "  1  some chassis"},
       {"--sarif", "-q, --quiet", "odd-run", "qvini check", "  4  at least"}},
      {"fix",
       {"usage: qvini fix ", "[--backup[=SUFFIX]]", "\n  --backup[=SUFFIX]  ", "--bring-up",
        "FILE...\n", "  4  findings are left"},
       {"--json", "--sarif", "--backup-suffix", "qvini check"}},
  };
  for (const tCase& c : cases) {
    const tRun run = runQVIni(helpOf(c.command));
    EXPECT_EQ(run.status, 0) << c.command;
    EXPECT_EQ(run.err, "") << c.command;
    for (const char* word : c.has)
      EXPECT_NE(run.out.find(word), std::string::npos) << c.command << ": " << word;
    for (const char* word : c.hasNot)
      EXPECT_EQ(run.out.find(word), std::string::npos) << c.command << ": " << word;
    EXPECT_EQ(runQVIni({c.command, "-h"}).out, run.out) << c.command;
  }
}

TEST(qviniHelp, theHelpWordAndTheShortVersionSayWhatTheOptionsSay) {
  for (const char* command : {"dump", "get", "check", "fix", "chassis", "diff", "lsp"}) {
    const tRun asWord = runQVIni({"help", command});
    EXPECT_EQ(asWord.status, 0) << command;
    EXPECT_EQ(asWord.out, runQVIni({command, "--help"}).out) << command;
  }
  EXPECT_EQ(runQVIni({"help"}).out, runQVIni({"--help"}).out);
  const tRun version = runQVIni({"-V"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, runQVIni({"--version"}).out);
}

TEST(qviniHelp, theProgramListsEveryCommand) {
  const tRun run = runQVIni({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word :
       {"  dump FILE\n", "  get FILE SECTION TAG\n",
        // check's synopsis, in three lines.
        ("  check [--format FORMAT] [--json] [--sarif] [-q] [--statistics]\n"
         "        [--select KIND,...] [--ignore KIND,...] [--config FILE] [--no-config]\n"
         "        [--exit-zero] FILE...\n"),
        "  chassis [--json] FILE\n", "  diff [--json] [-v] OLD NEW\n", "'qvini COMMAND --help'"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

// Every text is filled in and fits 78 columns.
TEST(qviniHelp, noTextHasAPlaceholderOrALongLine) {
  for (const char* command :
       {static_cast<const char*>(nullptr), "dump", "get", "check", "chassis", "diff", "fix"}) {
    const tRun run = runQVIni(helpOf(command));
    for (const std::string& line : linesOf(run.out)) {
      EXPECT_EQ(line.find('%'), std::string::npos) << line;
      EXPECT_LE(line.size(), 78u) << line;
    }
  }
}

// The examples' files are the shipped ones; a pipe or a redirection is the
// shell's, so only the command before it runs here.
TEST(qviniHelp, everyExampleRunsAsWritten) {
  const std::string examples = "examples/windows/";
  int ran = 0;
  for (const char* command : kCommands) {
    const std::string help = runQVIni(helpOf(command)).out;
    const std::size_t start = help.find("examples:\n");
    ASSERT_NE(start, std::string::npos) << command;
    const std::string block = help.substr(start, help.find("\n\n", start) - start);
    for (const std::string& line : linesOf(block)) {
      const std::size_t at = line.find("qvini ");
      if (at == std::string::npos) continue;
      std::istringstream words(line.substr(at + 6));
      std::vector<std::string> arguments;
      for (std::string word; words >> word && word != ">" && word != "|";) {
        if (word.compare(0, examples.size(), examples) == 0) {
          word = std::string(QVINI_EXAMPLES_DIR) + "/" + word.substr(examples.size());
        }
        if (word.find('*') != std::string::npos) {
          for (const char* name : {"pxiesys-flawed.ini", "pxiesys-bringup.ini"})
            arguments.push_back(std::string(QVINI_EXAMPLES_DIR) + "/" + name);
          continue;
        }
        arguments.push_back(word);
      }
      // reads the shell's pipe
      if (std::find(arguments.begin(), arguments.end(), "-") != arguments.end()) continue;
      const tRun run = runQVIni(arguments);
      EXPECT_TRUE(run.status == 0 || (arguments[0] == "check" && run.status == 4) ||
                  (arguments[0] == "diff" && run.status == 1))
          << line << ": " << run.status << " " << run.err;
      EXPECT_NE(run.out, "") << line;
      ++ran;
    }
  }
  EXPECT_GE(ran, 9);
}

TEST(qviniOptions, flagsTakeOnlyTheBitsTheLoaderKnows) {
  const std::string file = std::string(QVINI_EXAMPLES_DIR) + "/pxiesys.ini";
  for (const char* flags : {"0", "15", "0xF", "9"}) {
    EXPECT_EQ(runQVIni({"get", "--flags", flags, file, "Chassis1Slot1", "AddressInfo"}).status, 0)
        << flags;
  }
  for (const char* flags : {"16", "99", "0x10", "4294967295"}) {
    const tRun run = runQVIni({"dump", "--flags", flags, file});
    EXPECT_EQ(run.status, 2) << flags;
    EXPECT_EQ(run.out, "") << flags;
    EXPECT_EQ(linesOf(run.err)[0],
              std::string("qvini: --flags takes a number from 0 to 15, not '") + flags + "'");
  }
}

// A flag is given or not; "--no-merge=false" would read as given.
TEST(qviniOptions, aFlagTakesNoValue) {
  const std::string file = std::string(QVINI_EXAMPLES_DIR) + "/pxiesys.ini";
  for (const char* flag : {"--no-merge=false", "--case-sensitive=1"}) {
    const tRun run = runQVIni({"get", flag, file, "Chassis1Slot1", "AddressInfo"});
    EXPECT_EQ(run.status, 2) << flag;
    EXPECT_EQ(run.out, "") << flag;
  }
}

// Output kept in room made before the run, so that the refusals below meet
// the program's own requests only.
class tOutputRoom : public std::streambuf {
 public:
  tOutputRoom() : _room(kRoom, '\0') { setp(&_room[0], &_room[0] + _room.size()); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  static const std::size_t kRoom = 1 << 16;
  std::string _room;
};

// Each heap request of a whole run refused in turn (qvini's own and the
// library's, as --refuse-allocation counts them), on the help of the
// program and of each command, on a usage error and on a command that runs: every run ends in its
// whole output or in "out of memory" with exit 1, never in an abort (CLI11
// copies strings inside noexcept functions, where a refusal would end the
// process) and never in half a help.
TEST(qviniHelp, aRefusedAllocationEndsInAnError) {
  const std::string file = std::string(QVINI_EXAMPLES_DIR) + "/pxiesys.ini";
  const std::vector<std::vector<std::string>> commandLines = {
      {"--help"},
      {"dump", "--help"},
      {"get", "-h"},
      {"check", "--help"},
      {"dump", "--flags", "99", "f"},
      {"get", "--no-merge", file, "Chassis1Slot1", "AddressInfo"},
      {"chassis", "--help"},
      {"diff", "--help"},
      {"diff", "-v"},
      {"fix", "--help"},
      {"fix", "--backup=", "f"},
  };
  for (const std::vector<std::string>& arguments : commandLines) {
    const tRun whole = runQVIni(arguments);
    bool refused = true;
    for (uint64_t nth = 1; refused; ++nth) {
      tOutputRoom outRoom;
      tOutputRoom errRoom;
      std::ostream out(&outRoom);
      std::ostream err(&errRoom);
      int status = 0;
      {
        // The whole run counted, its command line included.
        const nQVIni::tAllocationRefusal refusal(nth);
        status = nQVIni::run(arguments, out, err);
      }
      refused = nth <= nQVIni::lastCommandRequests();
      const tRun run{status, outRoom.text(), errRoom.text()};
      if (run.status == whole.status && run.out == whole.out && run.err == whole.err) continue;
      EXPECT_TRUE(refused) << arguments[0] << " " << nth;
      // diff's failures are 2, as diff's are.
      EXPECT_EQ(run.status, arguments[0] == "diff" ? 2 : 1) << arguments[0] << " " << nth;
      EXPECT_EQ(run.out, "") << arguments[0] << " " << nth;
      // The load's own refusals name the file (a refused open, natively the
      // Windows layer's, is a file that cannot be opened).
      const bool isOwn = run.err == "qvini: out of memory\n";
      const bool isLoad = run.err.rfind("qvini: cannot load ", 0) == 0 &&
                          (run.err.find("out of memory (-12)") != std::string::npos ||
                           run.err.find("cannot be opened (-5001)") != std::string::npos);
      EXPECT_TRUE(isOwn || isLoad) << arguments[0] << " " << nth << ": " << run.err;
    }
  }
}

}  // namespace
}  // namespace nQVTest
