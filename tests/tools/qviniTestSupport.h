// Helpers of qvini's tests: one run of the command in this process.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace nQVTest {

struct tRun {
  int status;
  std::string out;
  std::string err;
};

tRun runQVIni(const std::vector<std::string>& arguments);

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// The names in a folder, sorted: what a command left there.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace nQVTest
