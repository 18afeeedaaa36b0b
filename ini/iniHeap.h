// The C heap as the INI library uses it. Every record, text, list block and
// buffer of the library is taken and given back through these four calls, so
// that tests can refuse any one allocation and count the blocks still held.
#pragma once
#include <cstddef>
#include <cstdint>

void* iniHeapAllocate(size_t size);
void* iniHeapAllocateZeroed(size_t count, size_t size);
// A null block is allocated afresh; on failure the old block stays valid.
void* iniHeapReallocate(void* block, size_t size);
void iniHeapRelease(void* block);

// Test seam. Allocations (allocate, zero-allocate, reallocate) are numbered
// from 1 since the last iniHeapResetCounters; the one numbered `number` is
// refused (null), the others are served. 0 refuses none.
void iniHeapRefuse(uint64_t number);
void iniHeapResetCounters();
// Allocation calls since the last reset, refused ones included.
uint64_t iniHeapAllocationCount();
// Blocks taken and not yet released. Not reset: a test compares it before
// and after the work it checks.
int64_t iniHeapLiveBlocks();
