// What identifies the module to the platform's package event log.
#pragma once

namespace nQV7730 {

extern const char moduleFileName[];
// Version, build date and time, and the build-target path, on one line.
extern const char moduleBuildText[];

}  // namespace nQV7730
