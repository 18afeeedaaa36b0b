// The harness's commands. Each takes its options (the words after the
// command) through its command line, and gives the program's exit status.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "host/tCommandLine.h"

namespace nQVHost {

const int kExitSuccess = 0;
const int kExitFailure = 1;
const int kExitUsage = 2;

int runLifecycle(tCommandLine& line, const tArguments& arguments);
int runVersion(tCommandLine& line, const tArguments& arguments);
int runFinalize(tCommandLine& line, const tArguments& arguments);
int runInitialize(tCommandLine& line, const tArguments& arguments);
int runSession(tCommandLine& line, const tArguments& arguments);

// The whole command line: argv without the program name. Memory that runs
// out in the harness's own work ends the command with an error, exit 1.
int runHost(const tArguments& arguments, std::ostream& out, std::ostream& err);
void printUsage(std::ostream& out);

}  // namespace nQVHost
