// The tools' standard streams.
#pragma once

namespace nQVTools {

// The same bytes on both flavours: on Windows, stdout and stderr stop
// writing a CR before each LF, and stdin reads bytes as they are. Call
// before anything is printed or read.
void useBinaryConsole();

}  // namespace nQVTools
