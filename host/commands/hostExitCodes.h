// The exit statuses of qv7730-host. Scripts tell the outcomes apart by
// them; the help and the README list them.
#pragma once

namespace nQVHost {

// The command ran to its end, whatever status the hooks recorded (unless
// --fail-on-status asks otherwise).
const int kExitSuccess = 0;
// The harness could not do its job: the module or a class could not be had,
// the system file is not a file, memory ran out in the harness's own work,
// or its output could not be written.
const int kExitFailure = 1;
// The command line is wrong: an unknown command or option, a missing or bad
// value. Nothing has been loaded.
const int kExitUsage = 2;
// With --fail-on-status: a hook ran, but its status ended as an error
// (negative).
const int kExitHookError = 3;

}  // namespace nQVHost
