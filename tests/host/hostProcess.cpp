#include "tests/host/hostProcess.h"

#include <cstdio>

#include "host/framework/tModule.h"
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace nQVTest {

namespace {

// The arguments here are the tests' own words: quoting them is enough.
std::string commandLine(const std::vector<std::string>& arguments, tProcessOutput output) {
  const std::string module = nQVHost::tModule::defaultPath();
  const std::string folder = module.substr(0, module.find_last_of("/\\") + 1);
#if defined(_WIN32)
  // cmd.exe takes the whole line in quotes when it begins with one.
  std::string line = "\"\"" + folder + "qv7730-host.exe\"";
#else
  std::string line = "'" + folder + "qv7730-host'";
#endif
  for (const std::string& argument : arguments) line += " \"" + argument + "\"";
  if (output == kOutputToFullDevice) {
    // Standard error to the pipe first, then standard output away.
#if defined(_WIN32)
    line += " 2>&1 >Z:\\dev\\full";
#else
    line += " 2>&1 >/dev/full";
#endif
  }
#if defined(_WIN32)
  line += "\"";
#endif
  return line;
}

}  // namespace

tProcessRun runHostProcess(const std::vector<std::string>& arguments, tProcessOutput output) {
  tProcessRun run{-1, {}};
#if defined(_WIN32)
  FILE* pipe = _popen(commandLine(arguments, output).c_str(), "rb");
#else
  FILE* pipe = popen(commandLine(arguments, output).c_str(), "r");
#endif
  if (pipe == nullptr) return run;
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, got);
  }
#if defined(_WIN32)
  run.exitStatus = _pclose(pipe);
#else
  const int status = pclose(pipe);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    run.lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) run.lines.push_back(text.substr(start));
  return run;
}

}  // namespace nQVTest
