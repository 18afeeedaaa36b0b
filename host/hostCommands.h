// The harness's commands. Each takes its options (the words after the
// command) and a report, and gives the program's exit status.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace nQVHost {

const int kExitSuccess = 0;
const int kExitFailure = 1;
const int kExitUsage = 2;

typedef std::vector<std::string> tArguments;

int runLifecycle(const tArguments& arguments, std::ostream& out, std::ostream& err);
int runVersion(const tArguments& arguments, std::ostream& out, std::ostream& err);
int runFinalize(const tArguments& arguments, std::ostream& out, std::ostream& err);
int runInitialize(const tArguments& arguments, std::ostream& out, std::ostream& err);
int runSession(const tArguments& arguments, std::ostream& out, std::ostream& err);

// The whole command line: argv without the program name.
int runHost(const tArguments& arguments, std::ostream& out, std::ostream& err);
void printUsage(std::ostream& out);

}  // namespace nQVHost
