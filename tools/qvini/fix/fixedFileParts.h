// What both flavours' file writing share: the parts of a path, the texts
// of faults, and the comparison of a file's versions.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/qvini/fix/fixStatus.h"
#include "tools/qvini/fix/fixedFile.h"

namespace nQVIni {
namespace nFix {

// The folder of a path (up to its last separator, which is kept) and its name.
std::string_view folderOf(std::string_view path);
std::string_view nameOf(std::string_view path);

tFixStatus fileFault(tFault fault, std::string message);
// The checks of a version read again against the one read first, or a fault.
tFixStatus compareVersions(const tFileVersion& read, const tFileVersion& now);

// The reading and the replacing of this system (fixedFilePosix.cpp,
// fixedFileWin32.cpp), which may run out of memory.
tFixStatus readFileHere(const std::string& path, std::string& bytes, tFileVersion& version);
tFixStatus writeFileHere(const tFileVersion& version, const std::string& original,
                         const std::string& bytes, const tWriteSettings& settings);

// Chunks of the file as it is read (on the stack), and as it is read again
// to compare with the bytes read first.
constexpr size_t kReadChunk = 4096;
constexpr size_t kCompareChunk = size_t{64} * 1024;

}  // namespace nFix
}  // namespace nQVIni
