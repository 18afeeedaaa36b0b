// The qvini command: loads a system description file with the INI library,
// as the chassis component does, and shows what the library made of it.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "common/tCommandLine.h"
#include "tools/qvini/qviniExit.h"

namespace nQVIni {

// One command as the man page and the shell completions show it: its word,
// its options (its own and those every command takes) and whether it takes
// files.
struct tCommandOutline {
  std::string name;
  // The first line of what it does.
  std::string summary;
  std::vector<nQVCommon::tCommandLine::tShownOption> options;
  bool takesFiles;
};
// Every command, in the order of the program's help.
std::vector<tCommandOutline> commandOutlines();

// Runs the command line after the program name; gives the exit status.
// Nothing escapes it: a shortage of memory is an error text and exit 1.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace nQVIni
