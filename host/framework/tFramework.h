// host/framework: the framework's part around the module and its watch of the module, over output/.
// The harness's part of the driver framework around one module: it loads
// and unloads the module and runs threads beside it, and prints what the
// package watch saw each time.
#pragma once
#include <cstdint>
#include <string>

#include "host/framework/tModule.h"
#include "host/framework/tPackageWatch.h"
#include "host/output/tReport.h"

namespace nQVHost {

class tFramework {
 public:
  // showPackage: print the package events and log calls of load, threads
  // and unload; without it they are not watched at all.
  tFramework(tReport& report, bool showPackage);
  ~tFramework();  // unloads when still loaded

  // Loads the module, printing what happened during the attach. From the
  // moment of loading, the platform memory service refuses its
  // refusedAllocation-th request (0: none).
  bool load(const std::string& path, uint64_t refusedAllocation = 0);
  // Unloads it, printing what happened during the detach.
  void unload();
  tModule& module() { return _module; }

  // Starts a thread that does nothing, waits for it, and prints what its
  // start and end caused.
  void runThread();

  // Ends the process with the module still loaded: the system detaches it
  // on the way out, and what that causes is printed as it happens.
  [[noreturn]] void exitLoaded(int exitStatus);

  // Prints what the watch gathered since the last time; throws
  // std::bad_alloc when the watch lost a message for want of memory.
  void print();

 private:
  tFramework(const tFramework&) = delete;
  tFramework& operator=(const tFramework&) = delete;

  static void printFromInside(void* context);

  tReport& _report;
  tModule _module;
  tPackageWatch _watch;
  uint32_t _printed;
  bool _droppedReported;
};

}  // namespace nQVHost
