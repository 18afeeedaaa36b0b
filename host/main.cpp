// qv7730-host: plays the driver framework around the component module.
#include <iostream>
#include <new>

#include "host/hostCommands.h"
#include "tools/common/toolConsole.h"

int main(int argc, char** argv) {
  nQVTools::useBinaryConsole();
  try {
    nQVHost::tArguments arguments(argv + 1, argv + argc);
    return nQVHost::runHost(arguments, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Not even the words of the command line could be kept.
    std::cerr << "qv7730-host: out of memory\n";
    return nQVHost::kExitFailure;
  }
}
