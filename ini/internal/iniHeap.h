// The C heap as the INI library uses it. Every record, text, list block and
// buffer of the library is taken and given back through these four calls; a
// caller that makes or releases a record or a text itself (iniTrimCopy's
// copy, for one) uses them too, so that the library's count of the blocks it
// holds stays right.
#pragma once
#include <cstddef>
#include <cstdlib>

#include "ini/internal/iniHeapState.h"

// A request for 0 bytes is served as 1, so that null always means refused.
inline void* iniHeapAllocate(size_t size);
inline void* iniHeapAllocateZeroed(size_t count, size_t size);
// A null block is allocated afresh; on failure the old block stays valid.
inline void* iniHeapReallocate(void* block, size_t size);
// A null block is ignored.
inline void iniHeapRelease(void* block);

// The calls are inline: a load makes tens of thousands of them, and all but
// the watched ones (internal/iniHeapSeam.h) are a test of a flag and the C
// heap.
inline void* iniHeapAllocate(size_t size) {
  if (nIniHeap::watched()) return nIniHeap::watchedCall(iniHeapCallAllocate, size, nullptr);
  return std::malloc(size ? size : 1);
}

inline void* iniHeapAllocateZeroed(size_t count, size_t size) {
  if (count == 0 || size == 0) count = size = 1;
  if (nIniHeap::watched()) {
    // The recorder is told the total; calloc's count and size are served as
    // one block of it.
    if (size > SIZE_MAX / count)
      size = SIZE_MAX;
    else
      size *= count;
    return nIniHeap::watchedCall(iniHeapCallAllocateZeroed, size, nullptr);
  }
  return std::calloc(count, size);
}

inline void* iniHeapReallocate(void* block, size_t size) {
  if (nIniHeap::watched()) return nIniHeap::watchedCall(iniHeapCallReallocate, size, block);
  return std::realloc(block, size ? size : 1);
}

inline void iniHeapRelease(void* block) {
  if (!block) return;
  if (nIniHeap::watched()) {
    nIniHeap::watchedCall(iniHeapCallRelease, 0, block);
    return;
  }
  std::free(block);
}
