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
#include "tests/tools/check/plantedFiles.h"
#include "tests/tools/qviniTestSupport.h"

namespace nQVTest {
namespace {

using nlohmann::json;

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

INSTANTIATE_TEST_SUITE_P(check, tPlantedFileTest, ::testing::ValuesIn(plantedFiles()),
                         [](const ::testing::TestParamInfo<tPlanted>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nQVTest
