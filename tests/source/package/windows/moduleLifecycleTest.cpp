// Loading and unloading real modules of the component: the package events
// and log calls in their order, the class registrations around them, and
// refused loads. Deliveries to the package callback are watched from outside
// with the harness's tracer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tJournal.h"
#include "host/tModule.h"
#include "host/tPackageCallbackTracer.h"
#include "platform/qvkom/qvkomObserver.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvosl/qvoslObserver.h"
#include "platform/win/qvWindows.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVTest {
namespace {

using nQVHost::tJournal;

struct tRegistrationChange {
  std::string name;
  bool registered;
  uint32_t after;  // journal entries before it
};

struct tMessage {
  std::string component, location, text, message;
  int32_t level;
};

// Watches one module's life: every package event log call and delivery in
// the journal, messages of the event logger, registration changes with
// their place among the journal's entries.
class tLifecycleWatch {
 public:
  tLifecycleWatch() {
    nQVOSLObserver::setPackageEventListener(onPackageEvent, this);
    nQVOSLObserver::setLogEventListener(onLogEvent, this);
    nQVKOMObserver::setRegistrationListener(onRegistration, this);
  }
  ~tLifecycleWatch() {
    nQVHost::tPackageCallbackTracer::forget();
    nQVOSLObserver::setPackageEventListener(nullptr, nullptr);
    nQVOSLObserver::setLogEventListener(nullptr, nullptr);
    nQVKOMObserver::setRegistrationListener(nullptr, nullptr);
  }

  // "log 0", "event 0", "message 0" (index into messages) in order.
  std::vector<std::string> sequence() const {
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < journal.size(); ++i) {
      const nQVHost::tJournalEntry& entry = journal.at(i);
      const char* kind = entry.kind == nQVHost::kJournalPackageLog ? "log"
                         : entry.kind == nQVHost::kJournalDelivery ? "event"
                                                                   : "message";
      lines.push_back(std::string(kind) + " " + std::to_string(entry.event));
    }
    return lines;
  }

  tJournal journal;
  std::vector<tMessage> messages;
  std::vector<tRegistrationChange> registrations;

 private:
  static void onPackageEvent(void* context, int32_t event, const char*, const char*, const char*,
                             tPackageCallback callback) {
    tLifecycleWatch* self = static_cast<tLifecycleWatch*>(context);
    self->journal.append(nQVHost::kJournalPackageLog, event);
    nQVHost::tPackageCallbackTracer::arm(reinterpret_cast<void*>(callback), self->journal);
    if (event == 1) nQVHost::tPackageCallbackTracer::disarm();
  }
  static void onLogEvent(void* context, const char* component, const char* location, int32_t level,
                         const char* text, const char* message) {
    tLifecycleWatch* self = static_cast<tLifecycleWatch*>(context);
    self->messages.push_back({component, location, text, message, level});
    self->journal.append(nQVHost::kJournalMessage, static_cast<int32_t>(self->messages.size() - 1));
  }
  static void onRegistration(void* context, const char* name, bool registered) {
    tLifecycleWatch* self = static_cast<tLifecycleWatch*>(context);
    self->registrations.push_back({name, registered, self->journal.size()});
  }
};

std::string modulePath(const char* name) {
  const std::string component = nQVHost::tModule::defaultPath();
  const std::string folder = component.substr(0, component.find_last_of("/\\") + 1);
#if defined(_WIN32)
  return folder + name + ".dll";
#else
  return folder + "lib" + name + ".so";
#endif
}

DWORD WINAPI idleThread(LPVOID) { return 0; }

void runThread() {
  HANDLE thread = CreateThread(nullptr, 0, idleThread, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

typedef std::vector<std::string> tLines;

// Registered at load before anything of the package, in table order; gone
// at the end, the finalizer's first.
void expectRegistrationsAround(const tLifecycleWatch& watch, uint32_t removedAfter) {
  ASSERT_EQ(watch.registrations.size(), 4u);
  const tRegistrationChange& a = watch.registrations[0];
  const tRegistrationChange& b = watch.registrations[1];
  const tRegistrationChange& c = watch.registrations[2];
  const tRegistrationChange& d = watch.registrations[3];
  EXPECT_TRUE(a.name == "nQV7730::t7730Initializer" && a.registered && a.after == 0);
  EXPECT_TRUE(b.name == "nQV7730::t7730Finalizer" && b.registered && b.after == 0);
  EXPECT_TRUE(c.name == "nQV7730::t7730Finalizer" && !c.registered && c.after == removedAfter);
  EXPECT_TRUE(d.name == "nQV7730::t7730Initializer" && !d.registered && d.after == removedAfter);
}

TEST(ModuleLifecycle, LoadThreadsAndUnload) {
  tLifecycleWatch watch;
  nQVHost::tModule module;
  ASSERT_TRUE(module.load(nQVHost::tModule::defaultPath())) << module.error();
  EXPECT_NE(nQVKOM100::tClassImplementation::find("nQV7730::t7730Initializer"), nullptr);
  EXPECT_NE(nQVKOM100::tClassImplementation::find("nQV7730::t7730Finalizer"), nullptr);
  runThread();
  runThread();
  module.unload();

  EXPECT_EQ(watch.sequence(),
            (tLines{"log 0", "event 0", "log 2", "event 2", "event 4", "event 5", "event 4",
                    "event 5", "event 3", "log 3", "event 1", "log 1"}));
  expectRegistrationsAround(watch, watch.journal.size());
  EXPECT_EQ(nQVKOM100::tClassImplementation::find("nQV7730::t7730Initializer"), nullptr);
  EXPECT_TRUE(watch.messages.empty());
}

// The message names the module by the path its loader reports for it.
void expectAttachMessage(const tMessage& message, const char* location, const char* reason,
                         const char* moduleName) {
  EXPECT_EQ(message.component, "davud32a");
  EXPECT_EQ(message.location, location);
  EXPECT_EQ(message.level, 10);
  EXPECT_EQ(message.text, "");
  const std::string head = std::string("DllMain(") + reason + ") of ";
  const std::string tail = " failed with status -17\n";
  EXPECT_EQ(message.message.rfind(head, 0), 0u) << message.message;
  ASSERT_GE(message.message.size(), head.size() + tail.size());
  EXPECT_EQ(message.message.substr(message.message.size() - tail.size()), tail);
  EXPECT_NE(message.message.find(moduleName), std::string::npos) << message.message;
}

TEST(ModuleLifecycle, FailedEventZeroRefusesTheLoad) {
  tLifecycleWatch watch;
  nQVHost::tModule module;
  const std::string path = modulePath("qv7730fail0");
  EXPECT_FALSE(module.load(path));
  EXPECT_EQ(watch.sequence(), (tLines{"log 0", "event 0", "message 0"}));
  ASSERT_EQ(watch.messages.size(), 1u);
  expectAttachMessage(watch.messages[0], ".\\source\\package\\windows\\tmplW32:84 - ",
                      "DLL_PROCESS_ATTACH", "qv7730fail0");
  expectRegistrationsAround(watch, watch.journal.size());
}

TEST(ModuleLifecycle, FailedEventTwoClosesEventZeroThenRefuses) {
  tLifecycleWatch watch;
  nQVHost::tModule module;
  EXPECT_FALSE(module.load(modulePath("qv7730fail2")));
  EXPECT_EQ(watch.sequence(),
            (tLines{"log 0", "event 0", "log 2", "event 2", "message 0", "event 1", "log 1"}));
  ASSERT_EQ(watch.messages.size(), 1u);
  expectAttachMessage(watch.messages[0], ".\\source\\package\\windows\\tmplW32:84 - ",
                      "DLL_PROCESS_ATTACH", "qv7730fail2");
  expectRegistrationsAround(watch, watch.journal.size());
}

TEST(ModuleLifecycle, FailedThreadAttachIsLoggedAndTheModuleStays) {
  tLifecycleWatch watch;
  nQVHost::tModule module;
  ASSERT_TRUE(module.load(modulePath("qv7730fail4"))) << module.error();
  runThread();
  EXPECT_TRUE(module.isLoaded());
  EXPECT_NE(nQVKOM100::tClassImplementation::find("nQV7730::t7730Initializer"), nullptr);
  module.unload();
  EXPECT_EQ(watch.sequence(),
            (tLines{"log 0", "event 0", "log 2", "event 2", "event 4", "message 0", "event 5",
                    "event 3", "log 3", "event 1", "log 1"}));
  ASSERT_EQ(watch.messages.size(), 1u);
  expectAttachMessage(watch.messages[0], ".\\source\\package\\windows\\tmplW32:94 - ",
                      "DLL_THREAD_ATTACH", "qv7730fail4");
}

#if !defined(_WIN32)
TEST(ModuleLifecycle, UnknownModulePathIsNamedSo) {
  tLifecycleWatch watch;
  nQVWINObserver::setModuleFileNameFails(true);
  nQVHost::tModule module;
  EXPECT_FALSE(module.load(modulePath("qv7730fail0")));
  nQVWINObserver::setModuleFileNameFails(false);
  ASSERT_EQ(watch.messages.size(), 1u);
  EXPECT_EQ(watch.messages[0].message,
            "DllMain(DLL_PROCESS_ATTACH) of Unknown failed with status -17\n");
}
#endif

}  // namespace
}  // namespace nQVTest
