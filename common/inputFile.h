// What the tools refuse to hand to a loader. A FIFO without a writer blocks
// the open, a device such as /dev/zero never ends, and a socket is no file:
// none of them can be a system description file.
#pragma once
#include <string>

namespace nQVCommon {

// Empty when `path` may go to the loader: a regular file, a folder or a path
// that does not exist (the loader reports those two itself). Otherwise what
// the path is, for the error text: "a FIFO", "a device" or "a socket".
std::string specialFileKind(const std::string& path);

}  // namespace nQVCommon
