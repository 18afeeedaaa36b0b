// Refusing one of the library's allocations on purpose, as a tool's
// --refuse-allocation does to show how a command meets a shortage. The
// component never uses it.
#pragma once
#include <cstdint>

// Allocations (allocate, zero-allocate, reallocate) are numbered from 1
// since the last iniHeapResetCounters; the one numbered `number` is refused
// (null), the others are served. 0 refuses none.
void iniHeapRefuse(uint64_t number);
void iniHeapResetCounters();
