/*
 * Runs the qvini command inside the test process with both of its output streams caught in
 * strings, and turns texts and folders into vectors a test can compare whole.
 */
#include "tests/tools/qviniTestSupport.h"

#include <algorithm>
#include <sstream>

#include "tools/qvini/qviniCommand.h"

namespace nQVTest {

tRun runQVIni(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = nQVIni::run(arguments, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final LF starts no further line: "a\nb\n" gives two lines, an empty text none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // directory_iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace nQVTest
