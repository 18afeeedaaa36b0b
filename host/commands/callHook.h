// The framework's two hook calls, as the harness makes them: a new object of
// the class, cast to its interface, the hook called with a simulated driver
// that prints each request it performs, the object destroyed, the status
// printed.
#pragma once
#include <cstdint>

#include "host/commands/tHostCommandLine.h"
#include "host/framework/tObjectFactory.h"
#include "host/output/tReport.h"

namespace nQVHost {

// The device the harness places in the slot map for the initializer.
extern const char kHarnessDeviceGUID[];

// False when the class or its interface could not be had, or when the
// driver could not take a request (each reported). status: the code the
// hook's status holds at the end, once it was called.
bool callInitializer(tObjectFactory& factory, tReport& report, int32_t chassis, int32_t code,
                     int32_t& status);
bool callFinalizer(tObjectFactory& factory, tReport& report, int32_t code, int32_t& status);

// --fail-on-status, for the commands that call hooks; with --status CODE,
// the code the hook's status holds when it is called, for those that call
// one.
void declareFailOnStatus(tHostCommandLine& line);
void declareHookOptions(tHostCommandLine& line);
// The exit status of such a command: kExitFailure when it could not do its
// job (done false); kExitHookError when a hook's status ended as an error
// and --fail-on-status was given; otherwise kExitSuccess.
int hookCommandStatus(const tHostCommandLine& line, bool done, bool hookError);

}  // namespace nQVHost
