// A thread that does nothing: the harness and the tests start one to see
// what a thread's start and end cause in a loaded module.
#pragma once

namespace nQVHost {

// Starts the thread and waits for it to end; false when it could not be
// started.
bool runIdleThread();

}  // namespace nQVHost
