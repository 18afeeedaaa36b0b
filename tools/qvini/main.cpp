// qvini: see `qvini --help`.
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/console.h"
#include "tools/qvini/qviniCommand.h"

int main(int argc, char** argv) {
  nQVCommon::useBinaryConsole();
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return nQVIni::run(arguments, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Not even the arguments could be copied.
    std::fputs("qvini: out of memory\n", stderr);
    return nQVIni::kExitFailed;
  }
}
