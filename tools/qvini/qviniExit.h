// qvini's exit status.
#pragma once

namespace nQvini {

constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;  // the load failed, or the file or the memory did not allow the work
constexpr int kExitUsage = 2;
constexpr int kExitNotFound = 3;  // get: no such section or item, or no value
constexpr int kExitWarnings = 4;  // check: at least one warning

}  // namespace nQvini
