// qvini's exit status.
#pragma once

namespace nQVIni {

constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;  // the load failed, or the file or the memory did not allow the work
constexpr int kExitUsage = 2;
constexpr int kExitNotFound = 3;  // get: no such section or item, or no value
constexpr int kExitWarnings = 4;  // check: at least one warning
// diff's own, as diff gives them: 1 for a change, 2 for trouble (a usage
// error, a file not loaded, memory that ran out, output lost).
constexpr int kExitDiffChanged = 1;
constexpr int kExitDiffTrouble = 2;

// Said when memory runs out, in the library or in the tool.
constexpr const char* kOutOfMemoryText = "out of memory";

}  // namespace nQVIni
