// The framework's two hook calls, as the harness makes them: a new object of
// the class, cast to its interface, the hook called with a simulated driver
// that prints each request it performs, the object destroyed, the status
// printed.
#pragma once
#include <cstdint>

#include "host/tObjectFactory.h"
#include "host/tReport.h"

namespace nQVHost {

// The device the harness places in the slot map for the initializer.
extern const char kHarnessDeviceGUID[];

// False when the class or its interface could not be had, or when the
// driver could not take a request (each reported).
bool callInitializer(tObjectFactory& factory, tReport& report, int32_t chassis, int32_t code);
bool callFinalizer(tObjectFactory& factory, tReport& report, int32_t code);

}  // namespace nQVHost
