// host/commands: the harness's command line and its commands, over framework/ and output/.
// The harness's commands. Each declares its options on the command line,
// then runs with what was given and gives the program's exit status.
#pragma once
#include <ostream>

#include "host/commands/hostExitCodes.h"
#include "host/commands/tHostCommandLine.h"

namespace nQVHost {

extern const tCommand kLifecycleCommand;
extern const tCommand kVersionCommand;
extern const tCommand kInitializeCommand;
extern const tCommand kFinalizeCommand;
extern const tCommand kSessionCommand;

// The whole command line: argv without the program name. Memory that runs
// out in the harness's own work ends the command with an error, exit 1.
int runHost(const tArguments& arguments, std::ostream& out, std::ostream& err);
// The help of the program: its commands, what they do, the exit statuses.
void printUsage(std::ostream& out);

}  // namespace nQVHost
