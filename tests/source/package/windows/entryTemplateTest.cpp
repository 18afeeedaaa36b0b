// The entry template instantiated here, with a callback of the test's own,
// and called directly as the system would: what each reason delivers, logs
// and answers.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/qvosl/qvoslObserver.h"
#include "source/package/windows/moduleDescriptor.h"
#include "source/package/windows/tmplW32.h"

namespace nQVTest {
namespace {

// Global because the callback is a template argument, a plain function with no context pointer to
// reach the fixture. Callback and listeners append to the same list, which is what makes their
// relative order visible.
std::vector<std::string> gSequence;
// No event is numbered -1, so by default the callback accepts everything.
int32_t gFailingEvent = -1;

int32_t recordingCallback(int32_t event) {
  gSequence.push_back("event " + std::to_string(event));
  return event == gFailingEvent ? -5 : 0;
}

typedef nQV7730::tmplW32<recordingCallback> tEntry;

struct tPackageLogCall {
  int32_t event;
  std::string moduleFileName, buildText, packageName;
  tPackageCallback callback;
};

class tEntryTemplateTest : public ::testing::Test {
 protected:
  // Clears what the previous test left in the globals before the listeners can add to them.
  void SetUp() override {
    gSequence.clear();
    gFailingEvent = -1;
    nQVOSLObserver::setPackageEventListener(onPackageEvent, this);
    nQVOSLObserver::setLogEventListener(onLogEvent, this);
  }
  // The listeners hold a pointer to this fixture, which is destroyed after each test, so they must
  // be removed first.
  void TearDown() override {
    nQVOSLObserver::setPackageEventListener(nullptr, nullptr);
    nQVOSLObserver::setLogEventListener(nullptr, nullptr);
  }

  // No module has this handle, so the module path cannot be had.
  static HINSTANCE unknownInstance() { return reinterpret_cast<HINSTANCE>(0x5A5A0000); }

  std::vector<tPackageLogCall> logCalls;
  std::vector<std::string> messages;

 private:
  // Stores the texts as std::string copies, so the checks don't depend on how long the caller's
  // pointers stay valid.
  static void onPackageEvent(void* context, int32_t event, const char* moduleFileName,
                             const char* buildText, const char* packageName,
                             tPackageCallback callback) {
    auto* self = static_cast<tEntryTemplateTest*>(context);
    gSequence.push_back("log " + std::to_string(event));
    self->logCalls.push_back({event, moduleFileName, buildText, packageName, callback});
  }
  static void onLogEvent(void* context, const char* component, const char* location, int32_t level,
                         const char* text, const char* message) {
    gSequence.push_back("message");
    static_cast<tEntryTemplateTest*>(context)->messages.push_back(
        std::string(component) + "|" + location + "|" + std::to_string(level) + "|" + text + "|" +
        message);
  }
};

typedef std::vector<std::string> tLines;

TEST_F(tEntryTemplateTest, AttachAndDetachPairTheEvents) {
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_THREAD_ATTACH, nullptr), TRUE);
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_THREAD_DETACH, nullptr), TRUE);
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);
  // Attach logs an event before delivering it, detach delivers before logging, and the pairs close
  // in reverse: 0 and 2 open, 3 and 1 close. Thread events 4 and 5 are delivered without a log
  // call.
  EXPECT_EQ(gSequence, (tLines{"log 0", "event 0", "log 2", "event 2", "event 4", "event 5",
                               "event 3", "log 3", "event 1", "log 1"}));

  // Four log calls, for events 0, 2, 3 and 1.
  ASSERT_EQ(logCalls.size(), 4u);
  for (const tPackageLogCall& call : logCalls) {
    EXPECT_EQ(call.moduleFileName, "qv7730u.dll");
    EXPECT_EQ(call.buildText, nQV7730::moduleBuildText);
    EXPECT_EQ(call.packageName, "ssMain");
    EXPECT_EQ(call.callback, &recordingCallback);
  }
}

TEST_F(tEntryTemplateTest, FailedAttachNamesAnUnknownModule) {
  // Failing the first event stops the attach there: event 2 is neither logged nor delivered, and
  // the callback's -5 ends up in the message.
  gFailingEvent = 0;
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_PROCESS_ATTACH, nullptr), FALSE);
  EXPECT_EQ(gSequence, (tLines{"log 0", "event 0", "message"}));
  ASSERT_EQ(messages.size(), 1u);
  // The fields are joined by onLogEvent with bars between them. The two bars after the level 10
  // enclose an empty text.
  EXPECT_EQ(messages[0],
            "davud32a|.\\source\\package\\windows\\tmplW32:84 - |10||"
            "DllMain(DLL_PROCESS_ATTACH) of Unknown failed with status -5\n");
  // Nothing opened, so the detach closes nothing.
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);
  // Still the three entries of the failed attach, so the detach added neither a delivery nor a log
  // call.
  EXPECT_EQ(gSequence.size(), 3u);
}

TEST_F(tEntryTemplateTest, FailedThreadAttachAnswersFalse) {
  // No process attach comes first: the thread reasons are handled by themselves.
  gFailingEvent = 4;
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_THREAD_ATTACH, nullptr), FALSE);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "davud32a|.\\source\\package\\windows\\tmplW32:94 - |10||"
            "DllMain(DLL_THREAD_ATTACH) of Unknown failed with status -5\n");
  // A failed thread detach is not even looked at.
  gFailingEvent = 5;
  EXPECT_EQ(tEntry::dllMain(unknownInstance(), DLL_THREAD_DETACH, nullptr), TRUE);
  // Still the one message from the attach above, although the callback failed event 5 as well.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(tEntryTemplateTest, OtherReasonsDoNothing) {
  // The system's four reasons are 0 to 3, so 4 is the first value beyond them.
  for (DWORD reason : {4u, 5u, 1000u}) {
    EXPECT_EQ(tEntry::dllMain(unknownInstance(), reason, nullptr), TRUE);
  }
  EXPECT_TRUE(gSequence.empty());
}

TEST(ModuleDescriptor, BuildTextNamesVersionStampAndTarget) {
  EXPECT_STREQ(nQV7730::moduleFileName, "qv7730u.dll");
  // regex_match has to cover the whole text, so anything before the version or after the last
  // target part fails the test.
  EXPECT_TRUE(std::regex_match(
      nQV7730::moduleBuildText,
      std::regex("17\\.0\\.0f0 [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "
                 "qv7730u/[a-z0-9]+/[a-z0-9]+/[a-z0-9]+/[a-z0-9]+")))
      << nQV7730::moduleBuildText;
}

}  // namespace
}  // namespace nQVTest
