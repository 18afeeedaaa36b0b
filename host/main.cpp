// qv7730-host: plays the driver framework around the component module.
#include <iostream>
#include <new>
#include <string>

#include "host/commands/hostCommands.h"
#include "host/framework/standInLibraries.h"
#include "common/console.h"

int main(int argc, char** argv) {
  nQVCommon::useBinaryConsole();
  try {
    std::string error;
    if (!nQVHost::bindStandInLibraries(error)) {
      std::cerr << "qv7730-host: " << error << "\n";
      return nQVHost::kExitFailure;
    }
    nQVHost::tArguments arguments(argv + 1, argv + argc);
    return nQVHost::runHost(arguments, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Not even the words of the command line could be kept.
    std::cerr << "qv7730-host: out of memory\n";
    return nQVHost::kExitFailure;
  }
}
