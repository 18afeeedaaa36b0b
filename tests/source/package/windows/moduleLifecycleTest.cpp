// Loading and unloading real modules of the component: the package events
// and log calls in their order, the class registrations around them, and
// refused loads. Deliveries to the package callback are watched from outside
// with the harness's tracer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/framework/hookClasses.h"
#include "host/framework/idleThread.h"
#include "host/framework/tModule.h"
#include "host/framework/tPackageWatch.h"
#include "platform/qvkom/qvkomObserver.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/win/qvWindows.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVTest {
namespace {

using nQVHost::kFinalizerClass;
using nQVHost::kInitializerClass;
using nQVHost::tLoggedMessage;

// Ties a registration change to the package's timeline: "after" is the journal's length when the
// change happened, so 0 means before the first log call or delivery.
struct tRegistrationChange {
  std::string name;
  bool registered;
  uint32_t after;  // journal entries before it
};

// Watches one module's life with the harness's package watch, and the
// registration changes with their place among the journal's entries.
class tLifecycleWatch {
 public:
  // The journal must exist before the listener is set, since each registration change asks for its
  // length.
  tLifecycleWatch() : _package(true) {
    nQVKOMObserver::setRegistrationListener(onRegistration, this);
  }
  ~tLifecycleWatch() { nQVKOMObserver::setRegistrationListener(nullptr, nullptr); }

  // "log 0", "event 0", "message 0" (index into messages) in order.
  std::vector<std::string> sequence() const {
    // Merges log calls, deliveries and messages into one list in the order they happened. For a
    // message the number is its index, not an event: "message 0" is the first message.
    std::vector<std::string> lines;
    const nQVHost::tJournal& journal = _package.journal();
    for (uint32_t i = 0; i < journal.size(); ++i) {
      const nQVHost::tJournalEntry& entry = journal.at(i);
      const char* kind = entry.kind == nQVHost::kJournalPackageLog ? "log"
                         : entry.kind == nQVHost::kJournalDelivery ? "event"
                                                                   : "message";
      lines.push_back(std::string(kind) + " " + std::to_string(entry.event));
    }
    return lines;
  }
  uint32_t entries() const { return _package.journal().size(); }
  const std::vector<tLoggedMessage>& messages() const { return _package.messages(); }

  std::vector<tRegistrationChange> registrations;

 private:
  // Runs while the module is being loaded or unloaded, so it only records; the checks come later.
  static void onRegistration(void* context, const char* name, bool registered) {
    tLifecycleWatch* self = static_cast<tLifecycleWatch*>(context);
    self->registrations.push_back({name, registered, self->entries()});
  }

  nQVHost::tPackageWatch _package;
};

// Finds a sibling of the component's module by keeping the folder and replacing the file name.
// Natively, "/build/libqv7730u.so" and "qv7730fail0" give "/build/libqv7730fail0.so". Without any
// separator, find_last_of returns npos, adding 1 wraps to 0, and the folder is empty.
std::string modulePath(const char* name) {
  const std::string component = nQVHost::tModule::defaultPath();
  const std::string folder = component.substr(0, component.find_last_of("/\\") + 1);
#if defined(_WIN32)
  return folder + name + ".dll";
#else
  return folder + "lib" + name + ".so";
#endif
}

typedef std::vector<std::string> tLines;

// Registered at load before anything of the package, in table order; gone
// at the end, the finalizer's first.
void expectRegistrationsAround(const tLifecycleWatch& watch, uint32_t removedAfter) {
  // Two registrations and two removals. The fatal check returns from this helper before the
  // indexing below, but the calling test goes on.
  ASSERT_EQ(watch.registrations.size(), 4u);
  const tRegistrationChange& a = watch.registrations[0];
  const tRegistrationChange& b = watch.registrations[1];
  const tRegistrationChange& c = watch.registrations[2];
  const tRegistrationChange& d = watch.registrations[3];
  EXPECT_TRUE(a.name == kInitializerClass && a.registered && a.after == 0);
  EXPECT_TRUE(b.name == kFinalizerClass && b.registered && b.after == 0);
  // Callers pass the journal's final length, so equality means that nothing of the package
  // followed the removals.
  EXPECT_TRUE(c.name == kFinalizerClass && !c.registered && c.after == removedAfter);
  EXPECT_TRUE(d.name == kInitializerClass && !d.registered && d.after == removedAfter);
}

TEST(ModuleLifecycle, LoadThreadsAndUnload) {
  // Has to exist before the load, because the classes register while the module is loading. Being
  // declared before the module, it is also destroyed after it.
  tLifecycleWatch watch;
  nQVHost::tModule module;
  ASSERT_TRUE(module.load(nQVHost::tModule::defaultPath())) << module.error();
  EXPECT_NE(nQVKOM100::tClassImplementation::find(kInitializerClass), nullptr);
  EXPECT_NE(nQVKOM100::tClassImplementation::find(kFinalizerClass), nullptr);
  // Each thread that starts and ends adds one "event 4", "event 5" pair, so two runs give two
  // pairs between attach and detach.
  ASSERT_TRUE(nQVHost::runIdleThread());
  ASSERT_TRUE(nQVHost::runIdleThread());
  module.unload();

  EXPECT_EQ(watch.sequence(),
            (tLines{"log 0", "event 0", "log 2", "event 2", "event 4", "event 5", "event 4",
                    "event 5", "event 3", "log 3", "event 1", "log 1"}));
  expectRegistrationsAround(watch, watch.entries());
  EXPECT_EQ(nQVKOM100::tClassImplementation::find(kInitializerClass), nullptr);
  EXPECT_TRUE(watch.messages().empty());
}

// The message names the module by the path its loader reports for it.
void expectAttachMessage(const tLoggedMessage& message, const char* location, const char* reason,
                         const char* moduleName) {
  EXPECT_EQ(message.component, "davud32a");
  EXPECT_EQ(message.location, location);
  EXPECT_EQ(message.level, 10);
  EXPECT_EQ(message.text, "");
  const std::string head = std::string("DllMain(") + reason + ") of ";
  const std::string tail = " failed with status -17\n";
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(message.message.rfind(head, 0), 0u) << message.message;
  // Keeps the subtraction below from wrapping round when the message is shorter than the expected
  // tail.
  ASSERT_GE(message.message.size(), head.size() + tail.size());
  EXPECT_EQ(message.message.substr(message.message.size() - tail.size()), tail);
  // Only the module's name is looked for, since the folder and the form of the path depend on the
  // platform and the build.
  EXPECT_NE(message.message.find(moduleName), std::string::npos) << message.message;
}

// Modules whose callback fails an attach event: the load is refused, after
// the message and the close of what was opened.
struct tRefusedLoad {
  const char* module;
  tLines sequence;
};

// With event 0 failing, nothing was opened and nothing is closed. With event 2 failing, event 0
// had already succeeded, so its counterpart, event 1, follows the message, while event 3 is left
// out because event 2 never completed.
const tRefusedLoad kRefusedLoads[] = {
    {"qv7730fail0", {"log 0", "event 0", "message 0"}},
    {"qv7730fail2", {"log 0", "event 0", "log 2", "event 2", "message 0", "event 1", "log 1"}},
};

class tRefusedLoadTest : public ::testing::TestWithParam<tRefusedLoad> {};

TEST_P(tRefusedLoadTest, MessageThenRefusal) {
  tLifecycleWatch watch;
  nQVHost::tModule module;
  EXPECT_FALSE(module.load(modulePath(GetParam().module)));
  EXPECT_EQ(watch.sequence(), GetParam().sequence);
  ASSERT_EQ(watch.messages().size(), 1u);
  expectAttachMessage(watch.messages()[0], ".\\source\\package\\windows\\tmplW32:84 - ",
                      "DLL_PROCESS_ATTACH", GetParam().module);
  // The classes were registered before the entry ran, so a refused load has to remove them too,
  // after the last package entry.
  expectRegistrationsAround(watch, watch.entries());
}

INSTANTIATE_TEST_SUITE_P(ModuleLifecycle, tRefusedLoadTest, ::testing::ValuesIn(kRefusedLoads),
                         [](const ::testing::TestParamInfo<tRefusedLoad>& info) {
                           // The module names contain only letters and digits, which gtest
                           // requires of a parameter name.
                           return std::string(info.param.module);
                         });

TEST(ModuleLifecycle, FailedThreadAttachIsLoggedAndTheModuleStays) {
  tLifecycleWatch watch;
  nQVHost::tModule module;
  ASSERT_TRUE(module.load(modulePath("qv7730fail4"))) << module.error();
  // The loader ignores the answer to a thread attach, so the thread runs normally, the module
  // stays loaded, and the thread's end still delivers event 5.
  ASSERT_TRUE(nQVHost::runIdleThread());
  EXPECT_TRUE(module.isLoaded());
  EXPECT_NE(nQVKOM100::tClassImplementation::find(kInitializerClass), nullptr);
  module.unload();
  EXPECT_EQ(watch.sequence(),
            (tLines{"log 0", "event 0", "log 2", "event 2", "event 4", "message 0", "event 5",
                    "event 3", "log 3", "event 1", "log 1"}));
  ASSERT_EQ(watch.messages().size(), 1u);
  expectAttachMessage(watch.messages()[0], ".\\source\\package\\windows\\tmplW32:94 - ",
                      "DLL_THREAD_ATTACH", "qv7730fail4");
}

#if !defined(_WIN32)
TEST(ModuleLifecycle, UnknownModulePathIsNamedSo) {
  tLifecycleWatch watch;
  // Set before the load because the path is asked for while the failing attach writes its message.
  // It is reset before the fatal check, which could otherwise leave the failure switched on for
  // later tests.
  nQVWINObserver::setModuleFileNameFails(true);
  nQVHost::tModule module;
  EXPECT_FALSE(module.load(modulePath("qv7730fail0")));
  nQVWINObserver::setModuleFileNameFails(false);
  ASSERT_EQ(watch.messages().size(), 1u);
  EXPECT_EQ(watch.messages()[0].message,
            "DllMain(DLL_PROCESS_ATTACH) of Unknown failed with status -17\n");
}
#endif

}  // namespace
}  // namespace nQVTest
