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

// The longest name a folder takes, in bytes: NAME_MAX on Linux, and the
// 255 characters of NTFS, which take at least as many bytes.
constexpr size_t kLongestName = 255;
// The files the work makes beside a file are named ".qvini-", a hash of the
// file's name and "-", then a unique part of each flavour's own: short
// whatever the name's length, and known to a later run as this file's,
// for what a kill left behind. The prefix, without the folder:
std::string workFilePrefix(std::string_view target);
// Whether `name`, in the file's folder, is such a file: `prefix` and a
// unique part of `uniqueLength` bytes.
bool isWorkFile(std::string_view name, std::string_view prefix, size_t uniqueLength);
// The backup's name, before anything is made: a suffix, and a name that
// the folder takes.
tFixStatus checkBackupName(const tFileVersion& version, const tWriteSettings& settings);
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
