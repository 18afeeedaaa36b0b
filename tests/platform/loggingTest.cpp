/*
 * Checks that oslSPrintf writes and counts its text, and that log and package events reach the
 * listener set through nQVOSLObserver. Each event test passes a local vector as the listener's
 * context, raises one event, takes the listener away and then examines the stored copy.
 */
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {

TEST(PlatformPrinting, SPrintfWritesAndCounts) {
  char buffer[64];
  // The count leaves out the terminator: 7 for "Chassis", 1 for the number and 5 for "Slot1" make
  // 13.
  EXPECT_EQ(13, oslSPrintf(buffer, "Chassis%uSlot1", 3u));
  EXPECT_STREQ("Chassis3Slot1", buffer);
  EXPECT_EQ(0, oslSPrintf(buffer, ""));
  EXPECT_STREQ("", buffer);
}

// Strings rather than pointers, so the record stays valid whatever happens to the caller's text
// after the callback.
struct tLoggedEvent {
  std::string component, location, text, message;
  int32_t level;
};

void collectEvent(void* context, const char* component, const char* location, int32_t level,
                  const char* text, const char* message) {
  // The cast holds only if the context is the vector type that was given to setLogEventListener.
  static_cast<std::vector<tLoggedEvent>*>(context)->push_back(
      {component, location, text, message, level});
}

TEST(PlatformLogging, EventReachesListenerFormatted) {
  std::vector<tLoggedEvent> events;
  nQVOSLObserver::setLogEventListener(collectEvent, &events);
  _oslLogEvent("davud32a", "here:84 - ", 10, "", "%s failed with status %d\n", "mod.dll", -7);
  // The listener goes before the assertions: a failed ASSERT leaves the test at once, and the
  // listener would keep pointing at a destroyed vector.
  nQVOSLObserver::setLogEventListener(nullptr, nullptr);
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ("davud32a", events[0].component);
  EXPECT_EQ("here:84 - ", events[0].location);
  EXPECT_EQ(10, events[0].level);
  EXPECT_EQ("", events[0].text);
  // The listener gets the finished message, with the arguments filled in and the line break kept.
  EXPECT_EQ("mod.dll failed with status -7\n", events[0].message);
}

struct tPackageEvent {
  int32_t event;
  std::string module, build, package;
  tPackageCallback callback;
};

void collectPackageEvent(void* context, int32_t event, const char* module, const char* build,
                         const char* package, tPackageCallback callback) {
  static_cast<std::vector<tPackageEvent>*>(context)->push_back(
      {event, module, build, package, callback});
}

int gCallbackCalls = 0;
int32_t countingCallback(int32_t) {
  ++gCallbackCalls;
  return 0;
}

TEST(PlatformLogging, PackageEventIsRecordedAndCallbackNotCalled) {
  std::vector<tPackageEvent> events;
  nQVOSLObserver::setPackageEventListener(collectPackageEvent, &events);
  // The module delivers its events itself; the log must not.
  gCallbackCalls = 0;
  _pkgModulePackageEventLog(2, "m.dll", "1.0 build", "ssMain", countingCallback);
  EXPECT_EQ(0, gCallbackCalls);
  nQVOSLObserver::setPackageEventListener(nullptr, nullptr);
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ(2, events[0].event);
  EXPECT_EQ("m.dll", events[0].module);
  EXPECT_EQ("1.0 build", events[0].build);
  EXPECT_EQ("ssMain", events[0].package);
  EXPECT_EQ(&countingCallback, events[0].callback);
}

}  // namespace
