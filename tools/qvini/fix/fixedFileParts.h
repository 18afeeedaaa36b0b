// What both flavours' file writing share: the names of the files the work
// makes beside the file, taken from the INI library's heap so that
// --refuse-allocation reaches them too, and the texts of faults.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "tools/qvini/fix/fixStatus.h"
#include "tools/qvini/fix/fixedFile.h"

namespace nQVIni {
namespace nFix {

struct tHeapRelease {
  void operator()(char* block) const;
};
// A name in a block of the library's heap, null when the heap refused it.
using tHeapName = std::unique_ptr<char, tHeapRelease>;

// The parts joined, with room for `spare` more characters; null when refused.
tHeapName heapName(std::string_view first, std::string_view second, std::string_view third,
                   size_t spare);

// The folder of a path (up to its last separator, which is kept) and its name.
std::string_view folderOf(std::string_view path);
std::string_view nameOf(std::string_view path);

tFixStatus fileFault(tFault fault, std::string message);
// The checks of a version read again against the one read first, or a fault.
tFixStatus compareVersions(const tFileVersion& read, const tFileVersion& now);

// Chunks of the file read again to compare with the bytes read first.
constexpr size_t kCompareChunk = 64 * 1024;

}  // namespace nFix
}  // namespace nQVIni
