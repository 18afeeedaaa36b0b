/*
 * Puts the three standard streams into binary mode on Windows and does nothing on other platforms.
 */
#include "tools/common/toolConsole.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace nQVTools {

void useBinaryConsole() {
#if defined(_WIN32)
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
}

}  // namespace nQVTools
