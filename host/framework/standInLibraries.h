// Where the harness finds the stand-in platform libraries. In the release
// bundle they sit in stand-ins/ beside bin/, never beside the programs, so
// that nobody takes them for the real ones. Natively the programs' RPATH
// names that folder. The win32 program delay-loads them: this binds them, from
// beside the program or from ..\stand-ins, before anything calls into them.
#pragma once
#include <string>

namespace nQVHost {

// Call first in main(). False, with the reason in error, when a library
// cannot be found or bound.
bool bindStandInLibraries(std::string& error);

}  // namespace nQVHost
