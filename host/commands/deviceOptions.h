// The options that place the device and its system description file, for
// the commands that run the initialization hook.
#pragma once
#include <cstdint>

#include "host/commands/tHostCommandLine.h"

namespace nQVHost {

void declareDeviceOptions(tHostCommandLine& line);
// --chassis N (default 1), read as a signed or an unsigned 32-bit number;
// false after printing a usage error.
bool chassisOption(tHostCommandLine& line, int32_t& chassis);
// --windows-dir: set natively, a usage error (printed) on win32 and for a
// folder the hook cannot use.
bool windowsDirectoryOption(tHostCommandLine& line);
// False, after printing an error, when the system file in the Windows directory
// is a FIFO, a device or a socket: reading one would block or never end.
// Folders and missing files go to the hook, which reports them itself.
bool systemFileIsReadable(tReport& report);

}  // namespace nQVHost
