// qvini: see `qvini --help`.
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/toolConsole.h"
#include "tools/qvini/qviniCommand.h"

int main(int argc, char** argv) {
  nQVTools::useBinaryConsole();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = nQvini::run(arguments, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
