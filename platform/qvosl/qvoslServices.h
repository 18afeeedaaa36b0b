// Platform services the component imports: module memory, formatted printing,
// event logging and the package event log.
#pragma once
#include <cstdint>
#include "platform/qvosl/qvoslApi.h"

typedef uint32_t tMemAllocationFlags;

// A block of at least size bytes, or null. On failure a status code given
// here receives an error, unless it already holds one.
QVOSL_API void* _memNewUsingCRT(uint32_t size, tMemAllocationFlags flags, int32_t* status);
// Takes back a block that _memNewUsingCRT gave.
QVOSL_API void _memDelete(void* block);

// Unbounded printf into buffer; gives the number of characters written.
QVOSL_API int32_t oslSPrintf(char* buffer, const char* format, ...);

// Logs one event of a component; the message is format and its values.
QVOSL_API int32_t _oslLogEvent(const char* component, const char* location, int32_t level,
                               const char* text, const char* format, ...);

// A module package's callback: takes the event number, gives a status code.
typedef int32_t (*tPackageCallback)(int32_t event);

// Records that a module's package reaches an event; the module itself
// delivers the event to its callback.
QVOSL_API int32_t _pkgModulePackageEventLog(int32_t event, const char* moduleFileName,
                                            const char* buildText, const char* packageName,
                                            tPackageCallback callback);

// The error _memNewUsingCRT records when it refuses a block.
const int32_t kOslErrOutOfMemory = -52000;
