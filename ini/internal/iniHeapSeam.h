// The seam in the library's heap: tests refuse any one allocation and count
// the blocks still held, the benchmark records every call, and qvini's
// --refuse-allocation refuses one on purpose. The component never uses it.
// The counts are kept from the first call of these functions that refuses
// an allocation, resets or reads them, for the rest of the process; a
// recorder watches the calls while it is set.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ini/iniHeapRefusal.h"
#include "ini/internal/iniHeapState.h"

// iniHeapRefuse, iniHeapResetCounters and iniHeapAllocationCount are the
// face's (ini/iniHeapRefusal.h).
// Blocks taken and not yet released since the counts started. Not reset: a
// test compares it before and after the work it checks.
int64_t iniHeapLiveBlocks();

// Told of every call after it was served: its kind (iniHeapCall...), the
// bytes asked for (count × size when zeroed; 0 for a release), the block it
// gave (null when refused or released) and the block it was given
// (reallocate, release).
typedef void (*tIniHeapRecorder)(void* context, int32_t kind, size_t size, const void* block,
                                 const void* previous);
// Sets the recorder, or with null stops recording.
void iniHeapRecord(tIniHeapRecorder recorder, void* context);
