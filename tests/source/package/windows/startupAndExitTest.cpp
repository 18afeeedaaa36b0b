// The module's life at its two edges: a start-up whose memory is refused,
// and a process that ends with the module still loaded. Both run the real
// module through the system's loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/framework/tJournal.h"
#include "host/framework/tModule.h"
#include "host/framework/tPackageWatch.h"
#include "platform/qvkom/qvkomObserver.h"
#include "platform/qvosl/qvoslObserver.h"
#include "platform/win/qvWindows.h"

namespace nQVTest {
namespace {

struct tStartUpWatch {
  std::vector<std::string> changes;  // "+name" registered, "-name" removed
  uint32_t packageLogs = 0;

  tStartUpWatch() {
    nQVKOMObserver::setRegistrationListener(onRegistration, this);
    nQVOSLObserver::setPackageEventListener(onPackageEvent, this);
  }
  ~tStartUpWatch() {
    nQVKOMObserver::setRegistrationListener(nullptr, nullptr);
    nQVOSLObserver::setPackageEventListener(nullptr, nullptr);
  }

  static void onRegistration(void* context, const char* name, bool registered) {
    static_cast<tStartUpWatch*>(context)->changes.push_back((registered ? "+" : "-") +
                                                            std::string(name));
  }
  static void onPackageEvent(void* context, int32_t, const char*, const char*, const char*,
                             tPackageCallback) {
    ++static_cast<tStartUpWatch*>(context)->packageLogs;
  }
};

// Refuses each request of the module's memory in turn while the module
// starts, until a load no longer reaches the refusal. A refused start-up
// runs no attach step, refuses the load, and takes back what it registered
// and what it took; the host goes on and can load the module again.
TEST(ModuleStartUp, EachRefusedAllocationRefusesTheLoadAndLeavesNothing) {
  const std::string path = nQVHost::tModule::defaultPath();
  const uint32_t blocksBefore = nQVOSLObserver::liveBlocks();
  uint32_t refusedLoads = 0;
  for (uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE("refusing request " + std::to_string(nth));
    tStartUpWatch watch;
    const uint64_t requestsBefore = nQVOSLObserver::allocationCount();
    nQVOSLObserver::refuseAllocation(nth);
    HMODULE module = LoadLibraryA(path.c_str());
    const DWORD error = GetLastError();
    const bool refusalReached = nQVOSLObserver::allocationCount() - requestsBefore >= nth;
    nQVOSLObserver::refuseAllocation(0);

    if (module != nullptr) {
      EXPECT_EQ(nQVKOMObserver::registrationCount(), 2u);
      EXPECT_EQ(watch.packageLogs, 2u);
      FreeLibrary(module);
    } else {
      ++refusedLoads;
      EXPECT_TRUE(refusalReached);
      EXPECT_EQ(error, 1114u);  // a DLL initialization routine failed
      EXPECT_EQ(watch.packageLogs, 0u);
      // Whatever was registered went again, the last first.
      ASSERT_EQ(watch.changes.size() % 2, 0u);
      const size_t made = watch.changes.size() / 2;
      for (size_t i = 0; i < made; ++i) {
        EXPECT_EQ(watch.changes[i][0], '+');
        EXPECT_EQ(watch.changes[watch.changes.size() - 1 - i], "-" + watch.changes[i].substr(1));
      }
    }
    EXPECT_EQ(nQVKOMObserver::registrationCount(), 0u);
    EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocksBefore);
    if (!refusalReached || ::testing::Test::HasFailure()) break;
  }
  // The two registered names, at least, come from the module's memory.
  EXPECT_GE(refusedLoads, 2u);
}

struct tRefusedExitHandlerCase {
  const char* module;
  std::vector<std::string> changes;
};

// A runtime that refuses to keep an exit handler: the registration whose
// handler was refused is removed at once, none after it is made, and the
// load is refused before any attach step; the handlers kept remove the
// registrations made before.
TEST(ModuleStartUp, ARefusedExitHandlerRefusesTheLoadAndLeavesNothing) {
  const std::string initializer = "nQV7730::t7730Initializer";
  const std::string finalizer = "nQV7730::t7730Finalizer";
  const std::vector<tRefusedExitHandlerCase> cases = {
      {"qv7730noexit1", {"+" + initializer, "-" + initializer}},
      {"qv7730noexit2", {"+" + initializer, "+" + finalizer, "-" + finalizer, "-" + initializer}}};
  const uint32_t blocksBefore = nQVOSLObserver::liveBlocks();
  for (const tRefusedExitHandlerCase& test : cases) {
    SCOPED_TRACE(test.module);
    std::string path = nQVHost::tModule::defaultPath();
    path.replace(path.rfind("qv7730u"), 7, test.module);
    tStartUpWatch watch;
    EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), 1114u);  // a DLL initialization routine failed
    EXPECT_EQ(watch.packageLogs, 0u);
    EXPECT_EQ(watch.changes, test.changes);
    EXPECT_EQ(nQVKOMObserver::registrationCount(), 0u);
    EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocksBefore);
  }
}

// The child's records die with it: each one goes to standard error as it
// happens. Deliveries are seen by the tracer inside a trap, so they are
// written out at the next listener call.
struct tExitWatch {
  nQVHost::tPackageWatch packageWatch{true};
  uint32_t written = 0;

  tExitWatch() {
    packageWatch.follow(onFollow, this);
    nQVKOMObserver::setRegistrationListener(onRegistration, this);
  }
  void writePending() {
    const nQVHost::tJournal& journal = packageWatch.journal();
    for (; written < journal.size(); ++written) {
      const nQVHost::tJournalEntry& entry = journal.at(written);
      if (entry.kind == nQVHost::kJournalMessage) continue;
      std::fprintf(stderr, "%s %d\n", entry.kind == nQVHost::kJournalPackageLog ? "log" : "event",
                   static_cast<int>(entry.event));
    }
  }
  static void onFollow(void* context) { static_cast<tExitWatch*>(context)->writePending(); }
  static void onRegistration(void* context, const char* name, bool registered) {
    tExitWatch* self = static_cast<tExitWatch*>(context);
    self->writePending();
    if (!registered) std::fprintf(stderr, "removed %s\n", name);
  }
};

void exitWithTheModuleLoaded() {
  // Still needed by the listeners while the process ends.
  static tExitWatch* const watch = new tExitWatch;
  (void)watch;
  if (LoadLibraryA(nQVHost::tModule::defaultPath().c_str()) == nullptr) std::_Exit(2);
  std::exit(0);
}

// As on Windows, a process that ends with the module loaded sends it the
// process detach (events 3 and 1, each logged after its delivery) before
// the module's exit handlers remove its registrations.
TEST(ModuleExitDeathTest, ProcessExitDetachesTheModuleBeforeItsExitHandlers) {
  EXPECT_EXIT(exitWithTheModuleLoaded(), ::testing::ExitedWithCode(0),
              "log 0\nevent 0\nlog 2\nevent 2\nevent 3\nlog 3\nevent 1\nlog 1\n"
              "removed nQV7730::t7730Finalizer\nremoved nQV7730::t7730Initializer\n");
}

}  // namespace
}  // namespace nQVTest
