// The component's version range, exported for callers to check against.
#pragma once
#include <cstdint>

#include "platform/qvosl/tSSVersion.h"
#include "source/qv7730Api.h"

namespace nQV7730 {

// Neither reads nor changes the status.
QV7730_API tSSVersion getCurrentVersion(int32_t& status);
QV7730_API tSSVersion getOldestCompatibleVersion(int32_t& status);

// Checks the desired range lower..upper (both included) against the
// installed one; a mismatch goes into the status and is traced. The name of
// the desiring component may be null. Nothing happens while the status holds
// an error.
QV7730_API void compareVersion(const tSSVersion& upper, const tSSVersion& lower, int32_t& status,
                               const char* name);

}  // namespace nQV7730
