// Runs qv7730-host, the program beside this test, as a process of its own:
// for what only a whole process shows, such as how it exits.
#pragma once
#include <string>
#include <vector>

namespace nQVTest {

struct tProcessRun {
  int exitStatus;                  // 128 + the signal when one ended it
  std::vector<std::string> lines;  // of standard output
};

tProcessRun runHostProcess(const std::vector<std::string>& arguments);

}  // namespace nQVTest
