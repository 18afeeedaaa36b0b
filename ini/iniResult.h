// Result codes of the INI library: 0 for success, negative for an error.
// Positioning a stream at its file's start for the byte-order check may also
// fail with the positioning call's own failure value (-1).
#pragma once
#include <cstdint>

constexpr int32_t iniErrUnsupportedEncoding = -3;  // UTF-16 or UTF-32 byte-order mark
constexpr int32_t iniErrOutOfMemory = -12;         // also: a load into no document
constexpr int32_t iniErrNoFile = -22;              // no path, or nothing exists at it
constexpr int32_t iniErrOpenFailed = -5001;        // a file exists but can't be opened
constexpr int32_t iniErrReadFailed = -5002;        // reading from the file failed
