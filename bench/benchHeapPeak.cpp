// The peak heap of one lookup by one reader, in a process of its own:
//   iniReaderPeak READER PATH SECTION KEY
// (READER: a number of benchReaders(), or "kept" for this library with its
// document kept past the lookup) prints the most bytes the C heap held for the lookup at any moment
// and the bytes still held when it returned (both as the heap's usable sizes, so its rounding
// counts). The program's own malloc, calloc, realloc and free stand in front of the C library's and
// count while the lookup runs; a reader's untimed preparation (the floor's recording) is not
// counted.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchReaders.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

namespace {
bool gCounting = false;
long long gHeld = 0;
long long gPeak = 0;

void taken(void* block) {
  if (!gCounting || !block) return;
  gHeld += static_cast<long long>(malloc_usable_size(block));
  if (gHeld > gPeak) gPeak = gHeld;
}

void given(void* block) {
  if (gCounting && block) gHeld -= static_cast<long long>(malloc_usable_size(block));
}
}  // namespace

extern "C" void* malloc(size_t size) {
  void* block = __libc_malloc(size);
  taken(block);
  return block;
}

extern "C" void* calloc(size_t count, size_t size) {
  void* block = __libc_calloc(count, size);
  taken(block);
  return block;
}

extern "C" void* realloc(void* block, size_t size) {
  given(block);
  void* moved = __libc_realloc(block, size);
  // A failed reallocation keeps the old block.
  taken(moved ? moved : (size ? block : nullptr));
  return moved;
}

extern "C" void free(void* block) {
  given(block);
  __libc_free(block);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: iniReaderPeak READER PATH SECTION KEY\n");
    return 2;
  }
  const std::vector<nBench::tReader> readers = nBench::benchReaders();
  const nBench::tReader kept = {
      "kept", nBench::thisLibraryKept, false, nullptr, nBench::keptDocumentDispose, false, nullptr};
  const bool keeps = std::string(argv[1]) == "kept";
  const size_t reader = static_cast<size_t>(std::atol(argv[1]));
  if (!keeps && reader >= readers.size()) return 2;
  const nBench::tReader& chosen = keeps ? kept : readers[reader];
  if (chosen.prepare) chosen.prepare(argv[2], argv[3], argv[4]);
  if (chosen.before) chosen.before(argv[2]);
  gCounting = true;
  const std::string value = chosen.lookUp(argv[2], argv[3], argv[4]);
  const long long held = gHeld;
  gCounting = false;
  if (chosen.after) chosen.after();
  std::printf("%lld %lld %zu\n", gPeak, held, value.size());
  return 0;
}
