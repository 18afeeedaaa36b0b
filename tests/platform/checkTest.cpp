/*
 * Checks that the diagnostics functions answer as configured and report what they were given to a
 * listener. Each test creates a recorder first, calls the library, and then reads what arrived in
 * the recorder's list of calls. The evalCheck answer is set through a free function rather than on
 * the recorder, so it is shared state that must be back at true before another test relies on the
 * default.
 */
#include <gtest/gtest.h>
#include "platform/qvdiag/qvdiagChecks.h"
#include "platform/qvdiag/tStatus2.h"
#include "tests/support/tDiagRecorder.h"

namespace {

using namespace nQVDIAGObserver;
using nQVTest::tDiagRecorder;
using nQVTest::tRecordedCall;

TEST(PlatformCheck, EvalCheckAnswersTrueUntilConfigured) {
  tDiagRecorder recorder;
  EXPECT_TRUE(nQVDIAG100::evalCheck("warning", "qv7730u", tSSVersion(0), 107, "f"));
  setEvalCheckAnswer(false);
  EXPECT_FALSE(nQVDIAG100::evalCheck("warning", "qv7730u", tSSVersion(0), 107, "f"));
  setEvalCheckAnswer(true);
  EXPECT_TRUE(nQVDIAG100::evalCheck("warning", "qv7730u", tSSVersion(0), 107, "f"));
}

TEST(PlatformCheck, ListenerGetsEachCallWithItsValuesInOrder) {
  tDiagRecorder recorder;
  const tSSVersion version(0x1100C000u);
  nQVDIAG100::evalCheck("warning", "qv7730u", version, 119, "objects\\codegen\\qv7730\\version");
  nQVDIAG100::notificationAction("warning", "qv7730u", version, 119,
                                 "objects\\codegen\\qv7730\\version", "CHECK(x)");
  nQVDIAG100::continuationAction("warning", "qv7730u", version, 119,
                                 "objects\\codegen\\qv7730\\version");

  const std::vector<tDiagCallKind> expected = {kCallEvalCheck, kCallNotificationAction,
                                               kCallContinuationAction};
  EXPECT_EQ(expected, recorder.kinds());
  // The three calls were given the same category, component, version, line and file, so one loop
  // checks them whatever their kind.
  for (const tRecordedCall& call : recorder.calls) {
    EXPECT_EQ("warning", call.category);
    EXPECT_EQ("qv7730u", call.component);
    EXPECT_EQ(0x1100C000u, call.version);
    EXPECT_EQ(119u, call.line);
    EXPECT_EQ("objects\\codegen\\qv7730\\version", call.file);
  }
  // Index 1 is the notification, the only one of the three calls given a text. For evalCheck the
  // recorder holds the marker <null> instead.
  EXPECT_EQ("CHECK(x)", recorder.calls[1].text);
  EXPECT_EQ("<null>", recorder.calls[0].text);
}

TEST(PlatformCheck, RaisingAStatusIsReported) {
  tDiagRecorder recorder;
  nQVDIAG100::tStatus2 status;
  status._allocateImplementationObject(-50207, "qv7730u", "src", 144, nullptr);
  ASSERT_EQ(1u, recorder.calls.size());
  EXPECT_EQ(kCallAllocateImplementationObject, recorder.calls[0].kind);
  EXPECT_EQ("qv7730u", recorder.calls[0].component);
  EXPECT_EQ("src", recorder.calls[0].file);
  EXPECT_EQ(144u, recorder.calls[0].line);
}

}  // namespace
