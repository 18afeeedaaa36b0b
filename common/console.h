// The tools' standard streams.
#pragma once

namespace nQVCommon {

// The same bytes on both flavours: on Windows, stdout and stderr stop
// writing a CR before each LF, and stdin reads bytes as they are. Call
// before anything is printed or read.
void useBinaryConsole();

// A write to a pipe whose reader is gone (`qvini fix FILE | head -c1`), or
// past the limit of a file's size, fails and is said as lost output,
// instead of ending the program by SIGPIPE or SIGXFSZ.
void failLostWrites();

}  // namespace nQVCommon
