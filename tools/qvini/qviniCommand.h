// The qvini command: loads a system description file with the INI library,
// as the chassis component does, and shows what the library made of it.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/qvini/qviniExit.h"

namespace nQvini {

// Runs the command line after the program name; gives the exit status.
// Nothing escapes it: a shortage of memory is an error text and exit 1.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace nQvini
