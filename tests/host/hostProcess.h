// Runs qv7730-host, the program beside this test, as a process of its own:
// for what only a whole process shows, such as how it exits.
#pragma once
#include <string>
#include <vector>

namespace nQVTest {

struct tProcessRun {
  int exitStatus;                  // 128 + the signal when one ended it
  std::vector<std::string> lines;  // of standard output (or error, see below)
};

// Where the program's standard output goes: to the test, or to a device
// that takes no byte (/dev/full; under Wine, Z:\dev\full), and then the
// lines are those of its standard error.
enum tProcessOutput { kOutputCaptured, kOutputToFullDevice };

tProcessRun runHostProcess(const std::vector<std::string>& arguments,
                           tProcessOutput output = kOutputCaptured);

}  // namespace nQVTest
