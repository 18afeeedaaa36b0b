// qv7730-host: plays the driver framework around the component module.
#include <iostream>

#include "host/hostCommands.h"
#include "tools/common/toolConsole.h"

int main(int argc, char** argv) {
  nQVTools::useBinaryConsole();
  nQVHost::tArguments arguments(argv + 1, argv + argc);
  return nQVHost::runHost(arguments, std::cout, std::cerr);
}
