// The tools' standard streams.
#pragma once

namespace nQVTools {

// The same bytes on both flavours: on Windows, stdout and stderr stop
// writing a CR before each LF. Call before anything is printed.
void useBinaryConsole();

}  // namespace nQVTools
