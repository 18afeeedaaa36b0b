// What the platform-services stand-in tells about itself: the tests and the
// framework harness watch the module through it. Not part of the interface
// the component imports.
#pragma once
#include <cstdint>
#include "platform/qvosl/qvoslServices.h"

namespace nQVOSLObserver {

// Blocks given by _memNewUsingCRT and not yet taken back.
QVOSL_API uint32_t liveBlocks();
// Blocks asked for since the library was loaded.
QVOSL_API uint64_t allocationCount();
// Refuses the nth allocation from now (1 is the next one); 0 refuses none.
QVOSL_API void refuseAllocation(uint64_t nth);

typedef void (*tLogEventListener)(void* context, const char* component, const char* location,
                                  int32_t level, const char* text, const char* message);
// One listener at a time; null removes it. Without one, events go to stderr.
QVOSL_API void setLogEventListener(tLogEventListener listener, void* context);

typedef void (*tPackageEventListener)(void* context, int32_t event, const char* moduleFileName,
                                      const char* buildText, const char* packageName,
                                      tPackageCallback callback);
QVOSL_API void setPackageEventListener(tPackageEventListener listener, void* context);

}  // namespace nQVOSLObserver
