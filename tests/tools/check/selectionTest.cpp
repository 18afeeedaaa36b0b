// Choosing and silencing kinds: --select and --ignore by kind and family,
// suppression comments in the file, a qvini.ini found from the file's
// folder upwards, --exit-zero and --statistics; and fix, which fixes none
// of what is left out or silenced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

namespace {

using nlohmann::json;
using nQVTest::linesOf;
using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One finding of each family: line ends (file), kept quotes (line), a
// repeated header (section), a chassis without an address (chassis) and
// the note of the chassis that sends one.
const char kFamilies[] =
    "[Chassis1Slot1]\r\n"
    "AddressInfo=PCI::4::0::0\n"
    "Name='quoted'\n"
    "[chassis1slot1]\n"
    "Other=1\n"
    "[Chassis2Slot1]\n"
    "Bus=3\n";

// "LINE kind" for each finding that --json gives, and the exit status.
struct tReported {
  int status;
  std::multiset<std::string> findings;
  std::string err;
};

tReported reported(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin() + 1, "--json");
  const tRun run = runQVIni(arguments);
  tReported result{run.status, {}, run.err};
  for (const std::string& line : linesOf(run.out)) {
    const json object = json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.contains("kind")) continue;
    result.findings.insert(std::to_string(object["line"].get<int>()) + " " +
                           object["kind"].get<std::string>());
  }
  return result;
}

// Each option alone and together, by kind and by family; the exit status
// follows what is reported, and --exit-zero turns 4 into 0.
TEST(tQviniSelection, selectAndIgnoreChooseKindsAndFamilies) {
  tTempFolder folder;
  const std::string path = folder.write("pxiesys.ini", kFamilies);
  const std::multiset<std::string> all = {"1 line-ends", "2 chassis", "3 kept-quotes",
                                          "4 merged-section", "6 no-address"};
  struct tCase {
    std::vector<std::string> options;
    std::multiset<std::string> findings;
    int status;
  };
  const tCase cases[] = {
      {{}, all, 4},
      {{"--select", "kept-quotes"}, {"3 kept-quotes"}, 4},
      {{"--select", "file,section"}, {"1 line-ends", "4 merged-section"}, 4},
      {{"--select", " chassis , line "}, {"2 chassis", "3 kept-quotes", "6 no-address"}, 4},
      {{"--select", "chassis", "--ignore", "no-address"}, {"2 chassis"}, 0},
      {{"--ignore", "file,line,section"}, {"2 chassis", "6 no-address"}, 4},
      {{"--ignore=chassis,kept-quotes,merged-section,line-ends"}, {}, 0},
      {{"--ignore", ""}, all, 4},
      {{"--exit-zero"}, all, 0},
      {{"--select", "line", "--exit-zero"}, {"3 kept-quotes"}, 0},
  };
  for (const tCase& c : cases) {
    std::vector<std::string> arguments = {"check"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(path);
    const tReported run = reported(arguments);
    const std::string shown = testing::PrintToString(c.options);
    EXPECT_EQ(run.findings, c.findings) << shown;
    EXPECT_EQ(run.status, c.status) << shown;
  }
  // A failed load is 1 whatever is chosen.
  EXPECT_EQ(runQVIni({"check", "--exit-zero", "--select", "line",
                      (folder.path() / "missing.ini").string()})
                .status,
            1);
}

// A word that names no kind or family, and options that do not go
// together, are usage errors that name what is wrong; nothing is checked.
TEST(tQviniSelection, unknownKindsAreUsageErrors) {
  tTempFolder folder;
  const std::string path = folder.write("pxiesys.ini", kFamilies);
  struct tCase {
    std::vector<std::string> options;
    const char* says;
  };
  const tCase cases[] = {
      {{"--select", "kept-quote"}, "--select: \"kept-quote\" is no kind or family"},
      {{"--ignore", "line,,chassis"}, "--ignore: \"\" is no kind or family"},
      {{"--ignore", "Line"}, "\"Line\" is no kind or family"},
      {{"--config", "x.ini", "--no-config"}, "--config"},
      {{"--statistics", "--sarif"}, "--statistics takes the text or the json format"},
      {{"--statistics", "--format", "github"}, "--statistics takes the text or the json format"},
  };
  for (const tCase& c : cases) {
    for (const char* command : {"check", "fix"}) {
      if (std::string(command) == "fix" && c.options[0] == "--statistics") continue;
      std::vector<std::string> arguments = {command};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      arguments.push_back(path);
      const tRun run = runQVIni(arguments);
      EXPECT_EQ(run.status, 2) << c.says;
      EXPECT_EQ(run.out, "") << c.says;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("run 'qvini " + std::string(command) + " --help'"), std::string::npos)
          << run.err;
    }
  }
}

// Suppression comments: on the line before a finding (stacked ones too),
// file-wide, by family; a comment that silences nothing, names no kind or
// is no suppression is an unused-ignore note at its line. A ';' after a
// value is the value's, never a suppression.
TEST(tQviniSuppression, commentsSilenceTheLineAfterThemOrTheFile) {
  struct tCase {
    const char* name;
    const char* text;
    std::multiset<std::string> findings;
  };
  const tCase cases[] = {
      {"line before", "[S]\n; qvini: ignore[kept-quotes]\nA='x'\nB='y'\n", {"4 kept-quotes"}},
      {"indented, no spaces", "[S]\n  ;qvini:ignore[kept-quotes]\nA='x'\n", {}},
      {"stacked",
       "[S]\n; qvini: ignore[kept-quotes]\n; qvini: ignore[dropped-item]\nA='x'\n",
       {"3 unused-ignore"}},
      {"by family", "[S]\n; qvini: ignore[line]\nA='x'\n", {}},
      {"file-wide, anywhere", "[S]\nA='x'\nB='y'\n; qvini: ignore-file[kept-quotes]\n", {}},
      {"file-wide for the file as a whole", "; qvini: ignore-file[line-ends]\n[S]\r\nA=1\n", {}},
      {"a blank line between",
       "[S]\n; qvini: ignore[kept-quotes]\n\nA='x'\n",
       {"2 unused-ignore", "4 kept-quotes"}},
      {"another kind",
       "[S]\n; qvini: ignore[dropped-item]\nA='x'\n",
       {"2 unused-ignore", "3 kept-quotes"}},
      {"unknown kind", "[S]\n; qvini: ignore[kept-quotes, bogus]\nA='x'\n", {"2 unused-ignore"}},
      {"no list", "[S]\n; qvini: ignore\nA='x'\n", {"2 unused-ignore", "3 kept-quotes"}},
      {"an empty list", "[S]\n; qvini: ignore-file[]\nA=1\n", {"2 unused-ignore"}},
      {"at a line's end", "[S]\nA='x' ; qvini: ignore[kept-quotes]\nB='y'\n", {"3 kept-quotes"}},
      {"an ordinary comment", "[S]\n; ignore[kept-quotes]\nA='x'\n", {"3 kept-quotes"}},
  };
  tTempFolder folder;
  for (const tCase& c : cases) {
    const std::string path = folder.write("pxiesys.ini", c.text);
    // The fixtures hold no chassis.
    const tReported run = reported({"check", "--no-config", "--ignore", "no-chassis", path});
    EXPECT_EQ(run.findings, c.findings) << c.name;
    // Every kind here but unused-ignore is a warning.
    const bool warns = run.findings.size() > run.findings.count("2 unused-ignore") +
                                                 run.findings.count("3 unused-ignore");
    EXPECT_EQ(run.status, warns ? 4 : 0) << c.name;
  }
  // What the note says, and that it follows the kinds the run reports:
  // a comment for a kind left out is not judged.
  const std::string path =
      folder.write("pxiesys.ini", "[S]\n; qvini: ignore[dropped-item,nope]\nA='x'\n");
  const tRun text = runQVIni({"check", "--no-config", "--ignore", "no-chassis", path});
  EXPECT_NE(text.out.find(":2:1: note: unused-ignore: the comment silences nothing of "
                          "dropped-item: line 3 has no such finding; it names \"nope\", which is "
                          "no kind or family"),
            std::string::npos)
      << text.out;
  EXPECT_EQ(reported({"check", "--select", "kept-quotes,unused-ignore", path}).findings,
            (std::multiset<std::string>{"2 unused-ignore", "3 kept-quotes"}));
  EXPECT_EQ(reported({"check", "--ignore", "unused-ignore,no-chassis", path}).findings,
            (std::multiset<std::string>{"3 kept-quotes"}));
}

// SARIF keeps a silenced finding, marked as suppressed in the source, and
// offers no fix for it; the summary and the exit status leave it out.
TEST(tQviniSuppression, sarifKeepsSilencedResultsAsSuppressed) {
  tTempFolder folder;
  const std::string path =
      folder.write("pxiesys.ini",
                   "[Chassis1Slot1]\nAddressInfo=PCI::4\n; qvini: ignore[merged-section]\n"
                   "[chassis1slot1]\nk=1\n");
  const tRun run = runQVIni({"check", "--sarif", "--no-config", path});
  EXPECT_EQ(run.status, 0);
  const json log = json::parse(run.out);
  const json& results = log["runs"][0]["results"];
  size_t suppressed = 0;
  for (const json& result : results) {
    if (result["ruleId"] != "merged-section") {
      EXPECT_FALSE(result.contains("suppressions")) << result.dump();
      continue;
    }
    ++suppressed;
    EXPECT_EQ(result["suppressions"], json::parse(R"([{"kind":"inSource"}])"));
    EXPECT_FALSE(result.contains("fixes"));
  }
  EXPECT_EQ(suppressed, 1u) << run.out;
  const tRun text = runQVIni({"check", "--no-config", path});
  EXPECT_EQ(text.out.find("merged-section"), std::string::npos) << text.out;
  EXPECT_EQ(linesOf(text.out).back(), "0 warnings, 1 note");
}

// fix applies no fix of a kind left out or silenced, and check's summary
// counts only the fixes of what it reports.
TEST(tQviniSelection, fixLeavesWhatIsLeftOutOrSilenced) {
  tTempFolder folder;
  const std::string repeated = "[Chassis1Slot1]\nAddressInfo=PCI::4\n[chassis1slot1]\nk=1\n";
  const std::string silenced =
      "[Chassis1Slot1]\nAddressInfo=PCI::4\n; qvini: ignore[section]\n[chassis1slot1]\nk=1\n";
  struct tCase {
    const char* name;
    const std::string& text;
    std::vector<std::string> options;
    bool fixes;
  };
  const tCase cases[] = {
      {"all", repeated, {}, true},
      {"ignored", repeated, {"--ignore", "merged-section"}, false},
      {"not selected", repeated, {"--select", "chassis"}, false},
      {"silenced", silenced, {}, false},
      {"silenced, chosen", silenced, {"--select", "section"}, false},
  };
  for (const tCase& c : cases) {
    const std::string path = folder.write("pxiesys.ini", c.text);
    std::vector<std::string> arguments = {"fix", "--no-config"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(path);
    const tRun run = runQVIni(arguments);
    EXPECT_EQ(run.status, 0) << c.name << run.out << run.err;
    EXPECT_EQ(readFile(path) != c.text, c.fixes) << c.name;
    EXPECT_EQ(linesOf(run.out).back(), c.fixes ? "1 fixed, 0 left" : "0 fixed, 0 left") << c.name;
    folder.write("pxiesys.ini", c.text);
    arguments[0] = "check";
    const tRun check = runQVIni(arguments);
    EXPECT_EQ(check.out.find("qvini fix would fix") != std::string::npos, c.fixes)
        << c.name << check.out;
  }
}

// --statistics: one line per kind found, in the table's order, then the
// summary; with --json one object per kind, then the counts; fix's of what
// each file has left.
TEST(tQviniSelection, statisticsCountEachKind) {
  tTempFolder folder;
  const std::string path =
      folder.write("pxiesys.ini", "[Chassis1Slot1]\nAddressInfo=PCI::4\nA='x'\nB='y'\nC\n");
  const tRun text = runQVIni({"check", "--statistics", "--no-config", path});
  EXPECT_EQ(text.status, 4);
  EXPECT_EQ(text.out,
            "     1  warning  bad-line\n"
            "     2  warning  kept-quotes\n"
            "     1  note     chassis\n"
            "3 warnings, 1 note\n");
  EXPECT_EQ(runQVIni({"check", "--statistics", "-q", "--ignore", "bad-line", path}).out,
            "     2  warning  kept-quotes\n"
            "2 warnings, 1 note\n");
  const tRun asJson = runQVIni({"check", "--statistics", "--json", "--select", "line", path});
  EXPECT_EQ(asJson.out,
            "{\"kind\":\"bad-line\",\"severity\":\"warning\",\"count\":1}\n"
            "{\"kind\":\"kept-quotes\",\"severity\":\"warning\",\"count\":2}\n"
            "{\"warnings\":3,\"notes\":0,\"result\":0}\n");
  // fix counts what each file has left the same way, before its own summary.
  const tRun fix = runQVIni({"fix", "--check", "--statistics", "--no-config", path});
  EXPECT_EQ(fix.status, 0) << fix.err;
  EXPECT_EQ(fix.out,
            "     1  warning  bad-line\n"
            "     2  warning  kept-quotes\n"
            "     1  note     chassis\n"
            "0 fixed, 3 left\n");
  EXPECT_EQ(runQVIni({"fix", "--check", "--statistics", "-q", "--ignore", "bad-line", path}).out,
            "     2  warning  kept-quotes\n"
            "0 fixed, 2 left\n");
  // A file that cannot be loaded is still said, and counted.
  const std::string missing = (folder.path() / "missing.ini").string();
  const tRun failed = runQVIni({"check", "--statistics", "--no-config", missing});
  EXPECT_EQ(failed.status, 1);
  const std::vector<std::string> lines = linesOf(failed.out);
  ASSERT_EQ(lines.size(), 3u) << failed.out;
  EXPECT_NE(lines[0].find(": error: load-failed: "), std::string::npos) << failed.out;
  EXPECT_EQ(lines[1], "     1  error    load-failed");
  EXPECT_EQ(lines[2], "1 error, 0 warnings, 0 notes");
}

// A qvini.ini at the file's folder or above it chooses the kinds, the
// nearest one alone; --config names one, --no-config reads none; the
// command line's --select and --ignore each replace the config's.
TEST(tQviniConfig, foundFromTheFilesFolderUpwards) {
  tTempFolder folder;
  std::filesystem::create_directories(folder.path() / "rack" / "bench");
  std::filesystem::create_directories(folder.path() / "other");
  const std::string file = folder.write("rack/bench/pxiesys.ini", kFamilies);
  folder.write("rack/qvini.ini",
               "; the rack's choice\n[qvini]\nselect = line, chassis\nignore = \"no-address\"\n");
  const std::string other = folder.write("other/qvini.ini", "[qvini]\nselect = section\n");
  struct tCase {
    std::vector<std::string> options;
    std::multiset<std::string> findings;
  };
  const tCase cases[] = {
      {{}, {"2 chassis", "3 kept-quotes"}},
      {{"--config", other}, {"4 merged-section"}},
      {{"--no-config"},
       {"1 line-ends", "2 chassis", "3 kept-quotes", "4 merged-section", "6 no-address"}},
      {{"--select", "file"}, {"1 line-ends"}},
      // The config's select stays: its line and chassis less all of chassis.
      {{"--ignore", "chassis"}, {"3 kept-quotes"}},
  };
  for (const tCase& c : cases) {
    std::vector<std::string> arguments = {"check"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(file);
    EXPECT_EQ(reported(arguments).findings, c.findings) << testing::PrintToString(c.options);
  }
  // The nearest config alone: one in the file's own folder wins.
  folder.write("rack/bench/qvini.ini", "[QVINI]\nSelect = section\n");
  EXPECT_EQ(reported({"check", file}).findings, (std::multiset<std::string>{"4 merged-section"}));
}

// Per-file ignores by a file's name or its path from the config's folder,
// and further names that a folder's search takes.
TEST(tQviniConfig, perFilePatternsAndFolderNames) {
  tTempFolder folder;
  std::filesystem::create_directories(folder.path() / "old");
  folder.write("qvini.ini",
               "[qvini]\nfiles = rack-*.ini\n[per-file-ignores]\nold/*.ini = line\n"
               "RACK-B.INI = chassis, line-ends\n");
  const std::string quoted = "[Chassis1Slot1]\nAddressInfo=PCI::4\nA='x'\n";
  const std::string first = folder.write("pxiesys.ini", quoted);
  const std::string legacy = folder.write("old/pxiesys.ini", quoted);
  const std::string named = folder.write("rack-b.ini", quoted);
  folder.write("notes.ini", quoted);
  const tRun run = runQVIni({"check", "--json", folder.path().string()});
  std::multiset<std::string> seen;
  for (const std::string& line : linesOf(run.out)) {
    const json object = json::parse(line);
    if (object.contains("kind"))
      seen.insert(std::filesystem::path(object["file"].get<std::string>())
                      .lexically_relative(folder.path())
                      .generic_string() +
                  " " + object["kind"].get<std::string>());
  }
  EXPECT_EQ(seen, (std::multiset<std::string>{"old/pxiesys.ini chassis", "pxiesys.ini chassis",
                                              "pxiesys.ini kept-quotes", "rack-b.ini kept-quotes"}))
      << run.out;
}

// A config that cannot be taken is an error in GCC's form at its line,
// exit 2, and nothing is checked; chassis and diff read none.
TEST(tQviniConfig, aBadConfigIsRefusedAtItsLine) {
  tTempFolder folder;
  const std::string file = folder.write("pxiesys.ini", kFamilies);
  struct tCase {
    const char* text;
    const char* says;
  };
  const tCase cases[] = {
      {"[qvini]\nselect = line\nselct = chassis\n",
       ":3:1: error: unknown key \"selct\" in [qvini]: it takes select, ignore and files"},
      {"; a comment\n[qvini]\nignore = line, kept-quote\n",
       ":3:1: error: \"kept-quote\" in \"ignore\" is no kind or family"},
      {"[qvini]\n[flags]\nvalue = 9\n", ":2:1: error: unknown section [flags]"},
      {"select = line\n[qvini]\n", ":1:1: error: \"select\" comes before any section"},
      {"[qvini]\nselect line\n", ":2:1: error: not a KEY = VALUE line"},
      {"[qvini]\nignore = line\nIGNORE = chassis\n",
       ":3:1: error: \"IGNORE\" is set again (line 2)"},
      {"[per-file-ignores]\nold/*.ini = lines\n", ":2:1: error: \"lines\" in \"old/*.ini\""},
  };
  for (const tCase& c : cases) {
    const std::string config = folder.write("qvini.ini", c.text);
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"check", file},
                                                      {"check", "--config", config, file},
                                                      {"fix", "--diff", file},
                                                      {"check", folder.path().string()}}) {
      const tRun run = runQVIni(arguments);
      EXPECT_EQ(run.status, 2) << c.says;
      EXPECT_EQ(run.out, "") << c.says;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("qvini.ini:"), std::string::npos) << run.err;
    }
    EXPECT_EQ(runQVIni({"check", "--no-config", file}).status, 4) << c.says;
    EXPECT_EQ(runQVIni({"chassis", file}).status, 0) << c.says;
    EXPECT_EQ(runQVIni({"diff", file, file}).status, 0) << c.says;
  }
  const tRun missing = runQVIni({"check", "--config", (folder.path() / "none.ini").string(), file});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.ini: error: the config cannot be read"), std::string::npos)
      << missing.err;
}

}  // namespace
