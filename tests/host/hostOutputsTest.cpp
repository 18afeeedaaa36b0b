// The harness's outputs held byte for byte: each case of outputs/harness.txt
// is a command line, the standard output it gives and its exit status, on
// both flavours. The file is the record of what the program prints; a change
// to any of it shows here.
//
// A case's header is "$ [(FLAVOUR)] [[FILE]] WORD ...": a case marked
// "(native)" or "(win32)" is that flavour's alone (where the flavours differ
// in more than the names below); FILE names the system description file
// placed in the Windows directory first (see kSystemFiles), the words are the
// command line. In a word, "\xHH" is the byte HH and "\\" a backslash; "''"
// alone is the empty word. "@WINDIR@" is the folder of the system file; the
// win32 flavour, which reads the real Windows directory, drops "--windows-dir
// @WINDIR@". The output lines follow, in which "@MODULE@" stands for the
// module's file name, then "exit STATUS". Lines before the first case
// starting with "#" are comments.
//
// To record the outputs of the build at hand over the file's cases (those of
// the other flavour stay as they are):
//   hostTest --gtest_also_run_disabled_tests --gtest_filter='HostOutputs.DISABLED_Record'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/hostProcess.h"
#include "tests/host/hostRun.h"
#include "tests/support/tSystemFile.h"

namespace nQVTest {
namespace {

struct tOutputCase {
  std::string header;   // as written, after "$ "
  std::string flavour;  // empty for both
  std::string systemFile;
  std::vector<std::string> words;
  std::string output;  // every line with its line feed
  int exitStatus;
};

struct tSystemFileContent {
  const char* name;
  const char* content;  // null: the example file; "": no file at all
};

// "none" leaves the Windows directory without a system file.
const tSystemFileContent kSystemFiles[] = {
    {"example", nullptr},
    {"none", ""},
    {"bytes",
     "[Chassis1Slot1]\r\nAddressInfo = a\xFF"
     "b\xE2\x28\"q\\\x01;cut\r\n"
     "[Chassis2Slot1]\nAddressInfo=\xC3\xA9\xF0\x9F\x98\x80;x\n"},
};

#if defined(_WIN32)
const char kFlavour[] = "win32";
const char kModuleName[] = "qv7730u.dll";
#else
const char kFlavour[] = "native";
const char kModuleName[] = "libqv7730u.so";
#endif
const char kModuleMark[] = "@MODULE@";

std::string outputsFile() { return QV_HOST_OUTPUTS_DIR "/harness.txt"; }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string unescapeWord(const std::string& word) {
  if (word == "''") return std::string();
  std::string text;
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (word[at] == '\\' && at + 1 < word.size() && word[at + 1] == '\\') {
      text += '\\';
      ++at;
    } else if (word[at] == '\\' && at + 3 < word.size() && word[at + 1] == 'x') {
      text += static_cast<char>(std::stoi(word.substr(at + 2, 2), nullptr, 16));
      at += 3;
    } else {
      text += word[at];
    }
  }
  return text;
}

tOutputCase parseHeader(const std::string& header) {
  tOutputCase c{header, std::string(), "example", {}, std::string(), -1};
  std::istringstream words(header);
  std::string word;
  bool leading = true;
  while (words >> word) {
    if (leading && c.flavour.empty() && c.systemFile == "example" && word.size() > 2 &&
        word.front() == '(' && word.back() == ')') {
      c.flavour = word.substr(1, word.size() - 2);
    } else if (leading && word.size() > 2 && word.front() == '[' && word.back() == ']') {
      c.systemFile = word.substr(1, word.size() - 2);
      leading = false;
    } else {
      c.words.push_back(unescapeWord(word));
      leading = false;
    }
  }
  return c;
}

bool isThisFlavours(const tOutputCase& c) { return c.flavour.empty() || c.flavour == kFlavour; }

// The cases this flavour runs, their outputs with the module's name.
std::vector<tOutputCase> flavourCases(const std::vector<tOutputCase>& all) {
  std::vector<tOutputCase> cases;
  for (tOutputCase c : all) {
    if (!isThisFlavours(c)) continue;
    c.output = replaced(c.output, kModuleMark, kModuleName);
    cases.push_back(c);
  }
  return cases;
}

// The file's comment lines and its cases.
std::vector<tOutputCase> readCases(std::string* comments = nullptr) {
  std::vector<tOutputCase> cases;
  std::istringstream in(readWhole(outputsFile()));
  bool inCase = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "$" || line.rfind("$ ", 0) == 0) {
      cases.push_back(parseHeader(line.size() > 2 ? line.substr(2) : std::string()));
      inCase = true;
    } else if (!inCase) {
      if (comments != nullptr) *comments += line + "\n";
    } else if (line.rfind("exit ", 0) == 0) {
      cases.back().exitStatus = std::atoi(line.c_str() + 5);
      inCase = false;
    } else {
      cases.back().output += line + "\n";
    }
  }
  return cases;
}

const tSystemFileContent* systemFileNamed(const std::string& name) {
  for (const tSystemFileContent& file : kSystemFiles) {
    if (name == file.name) return &file;
  }
  return nullptr;
}

// The case's command line as run here.
std::vector<std::string> commandLine(const tOutputCase& c, const tSystemFile& systemFile) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < c.words.size(); ++i) {
    const bool windowsDir =
        c.words[i] == "--windows-dir" && i + 1 < c.words.size() && c.words[i + 1] == "@WINDIR@";
#if defined(_WIN32)
    if (windowsDir) {
      ++i;
      continue;
    }
#endif
    words.push_back(c.words[i] == "@WINDIR@" ? systemFile.directory() : c.words[i]);
    (void)windowsDir;
  }
  return words;
}

bool usesProcess(const tOutputCase& c) {
  for (const std::string& word : c.words) {
    if (word == "--exit-loaded") return true;
  }
  return false;
}

// Runs the case with its system file in place: standard output and status.
tOutputCase runCase(const tOutputCase& c) {
  tOutputCase actual = c;
  tSystemFile systemFile;
  const tSystemFileContent* file = systemFileNamed(c.systemFile);
  EXPECT_NE(file, nullptr) << c.systemFile;
  if (file != nullptr && file->content == nullptr) {
    systemFile.write(readWhole(QV_EXAMPLES_DIR "/pxiesys.ini"));
  } else if (file != nullptr && file->content[0] != '\0') {
    systemFile.write(file->content);
  }
  const std::vector<std::string> words = commandLine(c, systemFile);
  actual.output.clear();
  if (usesProcess(c)) {
    const tProcessRun r = runHostProcess(words);
    actual.exitStatus = r.exitStatus;
    for (const std::string& line : r.lines) actual.output += line + "\n";
  } else {
    const tRun r = run(words);
    actual.exitStatus = r.exitStatus;
    for (const std::string& line : r.lines) actual.output += line + "\n";
  }
  return actual;
}

class tHostOutputsTest : public ::testing::TestWithParam<tOutputCase> {};

TEST_P(tHostOutputsTest, SameBytesAndStatus) {
  const tOutputCase actual = runCase(GetParam());
  EXPECT_EQ(actual.output, GetParam().output);
  EXPECT_EQ(actual.exitStatus, GetParam().exitStatus);
}

std::string caseName(const ::testing::TestParamInfo<tOutputCase>& info) {
  std::string name = std::to_string(info.index + 1);
  while (name.size() < 3) name = "0" + name;
  for (const std::string& word : info.param.words) {
    std::string part;
    for (char c : word) {
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) part += c;
    }
    if (!part.empty()) name += "_" + part;
  }
  return name.substr(0, 64);
}

INSTANTIATE_TEST_SUITE_P(Cases, tHostOutputsTest, ::testing::ValuesIn(flavourCases(readCases())),
                         caseName);

// A missing or misread file would hold nothing to compare; a flavour that
// is neither would run the shared cases alone.
TEST(HostOutputs, FileIsRead) {
  const std::vector<tOutputCase> cases = readCases();
  EXPECT_FALSE(cases.empty()) << outputsFile();
  for (const tOutputCase& c : cases)
    EXPECT_TRUE(c.flavour.empty() || c.flavour == "native" || c.flavour == "win32") << c.header;
}

TEST(HostOutputs, DISABLED_Record) {
  std::string text;
  const std::vector<tOutputCase> cases = readCases(&text);
  for (const tOutputCase& c : cases) {
    tOutputCase actual = c;
    if (isThisFlavours(c)) {
      actual = runCase(c);
      actual.output = replaced(actual.output, kModuleName, kModuleMark);
    }
    text += (c.header.empty() ? "$" : "$ " + c.header) + "\n" + actual.output + "exit " +
            std::to_string(actual.exitStatus) + "\n";
  }
  std::ofstream out(outputsFile(), std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace
}  // namespace nQVTest
