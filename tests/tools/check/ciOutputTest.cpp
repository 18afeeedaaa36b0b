// qvini check for CI: GitHub Actions annotations, --format and its two
// aliases, folders searched for system files, and SARIF fingerprints that
// stay when unrelated lines come and go.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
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

// A workflow command as the Actions runner reads it back.
struct tAnnotation {
  std::string command;
  std::map<std::string, std::string> properties;
  std::string message;
};

// What the runner unescapes: in the message %25, %0D, %0A; in a property
// %3A and %2C too. Any other '%' is no escape of the runner's.
std::string unescaped(const std::string& text, bool property) {
  static const std::map<std::string, char> kEscapes = {
      {"%25", '%'}, {"%0D", '\r'}, {"%0A", '\n'}, {"%3A", ':'}, {"%2C", ','}};
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto escape = kEscapes.find(text.substr(i, 3));
    const bool taken =
        escape != kEscapes.end() &&
        (property || escape->second == '%' || escape->second == '\r' || escape->second == '\n');
    EXPECT_TRUE(text[i] != '%' || taken) << "a bare '%' in " << text;
    if (taken) {
      plain += escape->second;
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// One line as `::COMMAND key=value,key=value::message`, or a test failure.
bool parseAnnotation(const std::string& line, tAnnotation& annotation) {
  static const std::regex kForm("^::(warning|error|notice) ([^:]*)::(.*)$");
  std::smatch parts;
  if (!std::regex_match(line, parts, kForm)) {
    ADD_FAILURE() << "not an annotation: " << line;
    return false;
  }
  annotation.command = parts[1];
  annotation.message = unescaped(parts[3], false);
  const std::string properties = parts[2];
  static const std::regex kProperty("([a-z]+)=([^,]*)(,|$)");
  size_t consumed = 0;
  for (std::sregex_iterator it(properties.begin(), properties.end(), kProperty), end; it != end;
       ++it) {
    EXPECT_EQ(static_cast<size_t>(it->position()), consumed) << line;
    consumed = static_cast<size_t>(it->position() + it->length());
    annotation.properties[(*it)[1]] = unescaped((*it)[2], true);
  }
  EXPECT_EQ(consumed, properties.size()) << line;
  return true;
}

// Each finding is one annotation with its file, line, column and kind as
// the title, and the message that JSON gives; a file-wide finding has no
// line; notes are notices and a failed load an error. The escapes hold
// for a file name with ':' and ',' and a message with '%'.
TEST(tQviniCheckGithub, everyLineIsTheAnnotationOfAFinding) {
  tTempFolder folder;
#if defined(_WIN32)
  // Windows takes no ':' in a name: the drive's stands in the path.
  const char* oddName = "rack,4.ini";
#else
  const char* oddName = "rack:4,b.ini";
#endif
  const std::string odd = folder.write(oddName, "[S]\n50% done\n[Chasis1Slot1]\nk=1\n");
  const std::string good = folder.write("good.ini", "[Chassis1Slot1]\nAddressInfo=PCI::4\n");
  const std::string missing = (folder.path() / "missing.ini").string();
  const std::vector<std::string> files = {odd, good, missing};

  std::vector<std::string> arguments = {"check", "--format", "github"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const tRun run = runQVIni(arguments);
  std::vector<std::string> asJson = {"check", "--json"};
  asJson.insert(asJson.end(), files.begin(), files.end());
  const tRun expected = runQVIni(asJson);
  EXPECT_EQ(run.status, expected.status);
  EXPECT_EQ(run.err, "");

  const std::vector<std::string> lines = linesOf(run.out);
  std::vector<std::string> objects = linesOf(expected.out);
  objects.pop_back();  // the counts, which no annotation gives
  ASSERT_EQ(lines.size(), objects.size()) << run.out;
  const std::map<std::string, std::string> commands = {
      {"warning", "warning"}, {"note", "notice"}, {"error", "error"}};
  for (size_t i = 0; i < lines.size(); ++i) {
    tAnnotation annotation;
    if (!parseAnnotation(lines[i], annotation)) continue;
    const json finding = json::parse(objects[i]);
    EXPECT_EQ(annotation.command, commands.at(finding["severity"])) << lines[i];
    EXPECT_EQ(annotation.properties["file"], finding["file"]) << lines[i];
    EXPECT_EQ(annotation.properties["title"], finding["kind"]) << lines[i];
    EXPECT_EQ(annotation.message, finding["message"]) << lines[i];
    if (finding["line"] == 0) {
      EXPECT_EQ(annotation.properties.count("line"), 0u) << lines[i];
      EXPECT_EQ(annotation.properties.count("col"), 0u) << lines[i];
    } else {
      EXPECT_EQ(annotation.properties["line"], std::to_string(finding["line"].get<int>()));
      EXPECT_EQ(annotation.properties["col"], std::to_string(finding["column"].get<int>()));
    }
  }
  EXPECT_NE(run.out.find("\"50%25 done\""), std::string::npos) << run.out;

  // -q leaves the notices out, as it leaves out the notes.
  arguments.insert(arguments.begin() + 1, "-q");
  const tRun quiet = runQVIni(arguments);
  EXPECT_EQ(quiet.out.find("::notice"), std::string::npos) << quiet.out;
  EXPECT_NE(quiet.out.find("::error file="), std::string::npos) << quiet.out;
}

// --format names every output; --json and --sarif are two of its values
// and agree with it, or are a usage error.
TEST(tQviniCheckFormat, jsonAndSarifAreFormatsByName) {
  tTempFolder folder;
  const std::string path = folder.write("system.ini", "[Chassis1Slot1]\nAddressInfo=x\nk\n");
  EXPECT_EQ(runQVIni({"check", "--format", "text", path}).out, runQVIni({"check", path}).out);
  for (const char* format : {"json", "sarif"}) {
    const std::string alias = std::string("--") + format;
    const tRun byName = runQVIni({"check", "--format", format, path});
    EXPECT_EQ(byName.status, 4) << format;
    EXPECT_EQ(byName.out, runQVIni({"check", alias, path}).out) << format;
    EXPECT_EQ(runQVIni({"check", alias, "--format", format, path}).out, byName.out) << format;
  }
  struct tRefused {
    std::vector<std::string> words;
    const char* says;
  };
  const tRefused refused[] = {
      {{"--format", "xml"}, "--format takes text, json, sarif or github, not 'xml'"},
      {{"--format", "JSON"}, "not 'JSON'"},
      {{"--json", "--format", "sarif"}, "--json is --format json, not --format sarif"},
      {{"--sarif", "--format", "github"}, "--sarif is --format sarif, not --format github"},
      {{"--format"}, "--format"},
  };
  for (const tRefused& c : refused) {
    std::vector<std::string> arguments = {"check"};
    arguments.insert(arguments.end(), c.words.begin(), c.words.end());
    arguments.push_back(path);
    const tRun run = runQVIni(arguments);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// A folder stands for the files named pxiesys*.ini in any case below it,
// in the order of their paths, between the FILEs given around it; other
// names and folders reached through a symlink are left out.
TEST(tQviniCheckFolders, aFolderIsItsSystemFilesInPathOrder) {
  tTempFolder folder;
  const std::filesystem::path tree = folder.path() / "tree";
  std::filesystem::create_directories(tree / "b" / "deep");
  std::filesystem::create_directories(tree / "a");
  std::filesystem::create_directories(folder.path() / "elsewhere");
  const std::string text = "[S]\nk\n";
  const std::vector<std::string> taken = {"tree/PXIESYS-Rack2.INI", "tree/a/pxiesys.ini",
                                          "tree/b/deep/PxieSys.Ini", "tree/pxiesys.ini"};
  for (const std::string& name : taken) folder.write(name, text);
  for (const char* name :
       {"tree/notes.ini", "tree/pxiesys.ini.orig", "tree/a/xpxiesys.ini", "elsewhere/pxiesys.ini"})
    folder.write(name, text);
#if !defined(_WIN32)
  std::filesystem::create_directory_symlink(folder.path() / "elsewhere", tree / "link");
#endif
  std::filesystem::create_directory(tree / "pxiesys-folder.ini");
  const std::string single = folder.write("single.ini", text);

  const tRun run = runQVIni({"check", "-q", single, tree.string()});
  EXPECT_EQ(run.status, 4);
  std::vector<std::string> checked;
  for (const std::string& line : linesOf(run.out))
    if (line.find(": warning: bad-line: ") != std::string::npos)
      checked.push_back(line.substr(0, line.find(":2:1:")));
  std::vector<std::string> expected = {single};
  for (const std::string& name : taken)
    expected.push_back((folder.path() / std::filesystem::path(name).make_preferred()).string());
  EXPECT_EQ(checked, expected) << run.out;

  // fix takes them too, and repairs each.
  const std::string fixable = "[Chassis1Slot1]\nAddressInfo=PCI::1\n[S]\nk=1\n[T]\nt=1\n[S]\nj=2\n";
  tTempFolder other;
  std::filesystem::create_directory(other.path() / "sub");
  other.write("pxiesys.ini", fixable);
  other.write("sub/pxiesys-b.ini", fixable);
  const tRun fixed = runQVIni({"fix", other.path().string()});
  EXPECT_EQ(fixed.status, 0) << fixed.out << fixed.err;
  EXPECT_EQ(linesOf(fixed.out).back(), "2 fixed, 0 left");
}

TEST(tQviniCheckFolders, aFolderWithoutSystemFilesIsAnError) {
  tTempFolder folder;
  folder.write("notes.ini", "[S]\nk=1\n");
  for (const char* command : {"check", "fix"}) {
    const tRun run = runQVIni({command, folder.path().string()});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_EQ(run.err, "qvini: the folder " + folder.path().string() +
                           " holds no file named pxiesys*.ini (in any case)\n")
        << command;
  }
}

// The fingerprint of each result, by its rule and line.
std::map<std::pair<std::string, int>, std::string> fingerprintsOf(const std::string& path) {
  const tRun run = runQVIni({"check", "--sarif", path});
  std::map<std::pair<std::string, int>, std::string> prints;
  const json log = json::parse(run.out);
  for (const json& result : log["runs"][0]["results"]) {
    const int line = result["locations"][0]["physicalLocation"]["region"]["startLine"];
    prints[{result["ruleId"], line}] = result["partialFingerprints"]["qviniFinding/v2"];
  }
  return prints;
}

struct tFingerprintCase {
  const char* kind;
  std::string section;  // the lines of the section the finding stands in
  int line;             // the finding's line in it, from 1
};
void PrintTo(const tFingerprintCase& c, std::ostream* out) { *out << c.kind; }

class tQviniFingerprintTest : public ::testing::TestWithParam<tFingerprintCase> {};

// A finding keeps its fingerprint when unrelated lines, findings among
// them of the kinds whose details the account stores, come before and
// after it.
TEST_P(tQviniFingerprintTest, staysWhenUnrelatedLinesComeAndGo) {
  const tFingerprintCase& c = GetParam();
  const std::string chassis = "[Chassis1Slot1]\nAddressInfo=PCI::1\n";
  const std::string above =
      "; a comment\n\n[Noise]\njunk line\nempty=\nq='quoted'\nr=1\nr=2\n[Chassis9Slot1]\n"
      "AddressInfo=PCI::9\n";
  const std::string below = "[More]\nmore junk\nblank=\n[Chassis8Slot1]\nAddressInfo= PCI::8\n";
  tTempFolder folder;
  const std::string plain = folder.write("plain.ini", chassis + c.section);
  const std::string moved = folder.write("moved.ini", above + chassis + c.section + below);
  const int shift = static_cast<int>(linesOf(above).size());
  const int line = static_cast<int>(linesOf(chassis).size()) + c.line;

  const auto before = fingerprintsOf(plain);
  const auto after = fingerprintsOf(moved);
  const auto was = before.find({c.kind, line});
  ASSERT_NE(was, before.end()) << "no " << c.kind << " at line " << line;
  const auto is = after.find({c.kind, line + shift});
  ASSERT_NE(is, after.end()) << "no " << c.kind << " at line " << line + shift;
  EXPECT_EQ(is->second, was->second);
  // And no other result of the moved file has it.
  for (const auto& result : after)
    if (result.first != is->first) EXPECT_NE(result.second, was->second) << result.first.first;
}

INSTANTIATE_TEST_SUITE_P(
    kinds, tQviniFingerprintTest,
    ::testing::Values(
        tFingerprintCase{"dropped-item", "[S]\nk=\n", 2},
        tFingerprintCase{"bad-line", "[S]\nno separator\n", 2},
        tFingerprintCase{"kept-quotes", "[S]\nk='v'\n", 2},
        tFingerprintCase{"replaced-item", "[S]\nk=1\nk=2\n", 3},
        tFingerprintCase{"merged-section", "[S]\nk=1\n[s]\nj=2\n", 3},
        tFingerprintCase{"nul-byte", std::string("[S]\nk=1\0x\n", 10), 2},
        tFingerprintCase{"no-address", "[Chassis2Slot1]\nBus=1\n", 1},
        tFingerprintCase{"near-miss-section", "[Chasis3Slot1]\nAddressInfo=PCI::3\n", 1},
        tFingerprintCase{"same-address", "[Chassis2Slot1]\nAddressInfo=PCI::1\n", 2},
        tFingerprintCase{"address-space", "[Chassis2Slot1]\nAddressInfo=PCI::2 ;spare\n", 2},
        tFingerprintCase{"chassis", "[Chassis2Slot1]\nAddressInfo=PCI::2\n", 2},
        tFingerprintCase{"joined-value", "[S]\nd Line1=a\nd Line2=b\n", 2},
        tFingerprintCase{"stray-bom", "\xEF\xBB\xBF[S]\nk=1\n", 1}),
    [](const ::testing::TestParamInfo<tFingerprintCase>& info) {
      std::string name;
      for (const char* p = info.param.kind; *p; ++p)
        if (*p != '-') name += *p;
      return name;
    });

// Two findings alike in all but their place keep fingerprints of their own.
TEST(tQviniFingerprint, findingsAlikeDifferByTheirOrder) {
  tTempFolder folder;
  const auto prints = fingerprintsOf(folder.write("twice.ini", "[S]\nk=\nk=\n"));
  ASSERT_EQ(prints.count({"dropped-item", 2}), 1u);
  ASSERT_EQ(prints.count({"dropped-item", 3}), 1u);
  EXPECT_NE(prints.at({"dropped-item", 2}), prints.at({"dropped-item", 3}));
}

}  // namespace
