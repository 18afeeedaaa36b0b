// What both flavours' file writing share: the names of the files the work
// makes beside the file, taken from the INI library's heap so that
// --refuse-allocation reaches them too, and the texts of faults.
#pragma once
#include <cstddef>
#include <initializer_list>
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
// A block of the library's heap (a name, a buffer), null when refused.
using tHeapName = std::unique_ptr<char, tHeapRelease>;

tHeapName heapBlock(size_t size);
// The parts joined and ended by a NUL, with room for `spare` more
// characters; null when refused.
tHeapName heapName(std::initializer_list<std::string_view> parts, size_t spare);

// The folder of a path (up to its last separator, which is kept) and its name.
std::string_view folderOf(std::string_view path);
std::string_view nameOf(std::string_view path);

tFixStatus fileFault(tFault fault, std::string message);
// The checks of a version read again against the one read first, or a fault.
tFixStatus compareVersions(const tFileVersion& read, const tFileVersion& now);

// Chunks of the file as it is read (on the stack), and as it is read again
// to compare with the bytes read first (from the heap, where it may be
// refused).
constexpr size_t kReadChunk = 4096;
constexpr size_t kCompareChunk = size_t{64} * 1024;

}  // namespace nFix
}  // namespace nQVIni
