// Refusing one of the library's allocations on purpose, as a tool's
// --refuse-allocation does to show how a command meets a shortage, and
// counting them. The component never uses it.
#pragma once
#include <cstdint>

// Allocations (allocate, zero-allocate, reallocate) are numbered from 1
// since the last iniHeapResetCounters; the one numbered `number` is refused
// (null), the others are served. 0 refuses none.
void iniHeapRefuse(uint64_t number);
void iniHeapResetCounters();
// Allocation calls since the last reset, refused ones included: a tool that
// counts requests of its own with the library's numbers them in one order.
uint64_t iniHeapAllocationCount();
