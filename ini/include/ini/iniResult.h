// Result codes of the INI library: 0 for success, negative for an error.
#pragma once
#include <cstdint>

constexpr int32_t iniErrPositionFailed = -1;       // a stream can't be put at its start
constexpr int32_t iniErrUnsupportedEncoding = -3;  // UTF-16 or UTF-32 byte-order mark
constexpr int32_t iniErrOutOfMemory = -12;         // also: a load into no document
constexpr int32_t iniErrNoFile = -22;              // no path, or nothing exists at it
constexpr int32_t iniErrOpenFailed = -5001;        // a file exists but can't be opened
constexpr int32_t iniErrReadFailed = -5002;        // reading from the file failed

// The cause of a result code in words, for every code above and 0; a code
// the library never gives is named as such. The text is static.
const char* iniResultText(int32_t result);
