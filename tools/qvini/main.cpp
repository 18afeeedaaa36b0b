// qvini: see `qvini --help`.
#include <iostream>
#include <string>
#include <vector>

#include "tools/qvini/qviniCommand.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#if defined(_WIN32)
  // The same bytes on both flavours: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = nQvini::run(arguments, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
