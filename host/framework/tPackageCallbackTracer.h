// Watches a module's package callback from outside, the way a debugger
// would: a breakpoint on the callback's first instruction reports each
// delivery with its event number, then the original instruction runs one
// step at a time and the breakpoint is set again. The module is not touched
// otherwise and knows nothing of it.
//
// Deliveries arrive inside a trap handler, so they are only appended to the
// journal given at arming; the harness prints the journal afterwards. The
// system's loader runs one module notification at a time, which is what
// makes one breakpoint enough for every thread.
#pragma once
#include <cstdint>

namespace nQVHost {

class tJournal;

class tPackageCallbackTracer {
 public:
  // Sets the breakpoint on callback (once; a second call for the same
  // address does nothing). False when the code cannot be patched here.
  static bool arm(void* callback, tJournal& journal);
  // Takes the breakpoint away; must run while the module is still loaded.
  static void disarm();
  // Drops the breakpoint without touching the code: for a module that the
  // system has already unloaded.
  static void forget();
};

}  // namespace nQVHost
