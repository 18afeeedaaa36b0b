/*
 * A trace record is built in steps: putPrefix opens it with component, file and line, putf appends
 * formatted text, and endl delivers it. The recorder collects both the finished records and the
 * single calls that led to them. Text not yet ended belongs to the thread that wrote it.
 */
#include <thread>
#include <gtest/gtest.h>
#include "platform/qvdiag/tTrace.h"
#include "tests/support/tDiagRecorder.h"

namespace {

using namespace nQVDIAGObserver;
using nQVDIAG100::tTrace;
using nQVTest::tDiagRecorder;
using nQVTest::tRecordedCall;

TEST(PlatformTrace, OneRecordFromPrefixToEndl) {
  // It has to exist before the first getInstance, which is itself among the calls expected below.
  tDiagRecorder recorder;
  tTrace::getInstance(nullptr).putPrefix("qv7730u", tSSVersion(0), 107, "objects\\version", 105, 0);
  tTrace::getInstance(nullptr)
      .putf("status = %d. ", -50253)
      .putf("range %s - %s", "1.0.0d0", "17.0.0f0");
  // Text alone delivers nothing; the record appears with endl.
  EXPECT_TRUE(recorder.records.empty());
  tTrace::getInstance(nullptr).endl();

  ASSERT_EQ(1u, recorder.records.size());
  EXPECT_EQ("qv7730u", recorder.records[0].component);
  EXPECT_EQ(107u, recorder.records[0].line);
  EXPECT_EQ("objects\\version", recorder.records[0].file);
  EXPECT_EQ("status = -50253. range 1.0.0d0 - 17.0.0f0", recorder.records[0].message);

  const std::vector<tDiagCallKind> expected = {
      kCallTraceGetInstance, kCallTracePutPrefix,   kCallTraceGetInstance, kCallTracePutf,
      kCallTracePutf,        kCallTraceGetInstance, kCallTraceEndl};
  EXPECT_EQ(expected, recorder.kinds());
  EXPECT_EQ(105u, recorder.calls[1].number);
  EXPECT_EQ(0u, recorder.calls[1].traceType);
  // Call 3 is the first putf, which reports its own formatted piece and not the message so far.
  EXPECT_EQ("status = -50253. ", recorder.calls[3].text);
}

TEST(PlatformTrace, NextPrefixStartsAFreshMessage) {
  tDiagRecorder recorder;
  tTrace& trace = tTrace::getInstance(nullptr);
  trace.putPrefix("a", tSSVersion(0), 1, "f1", 0, 0).putf("first").endl();
  trace.putPrefix("b", tSSVersion(0), 2, "f2", 0, 0).putf("second").endl();
  ASSERT_EQ(2u, recorder.records.size());
  EXPECT_EQ("first", recorder.records[0].message);
  EXPECT_EQ("b", recorder.records[1].component);
  EXPECT_EQ("second", recorder.records[1].message);
}

TEST(PlatformTrace, RecordsOfTwoThreadsDoNotMix) {
  tDiagRecorder recorder;
  tTrace& trace = tTrace::getInstance(nullptr);
  // Left without endl, so this record is still open while the other thread writes a whole one.
  trace.putPrefix("main", tSSVersion(0), 1, "m", 0, 0).putf("main-");
  std::thread other(
      [&trace] { trace.putPrefix("other", tSSVersion(0), 2, "o", 0, 0).putf("other").endl(); });
  // Joining here puts the other record first and keeps the two threads from using the recorder at
  // once.
  other.join();
  trace.putf("end").endl();
  ASSERT_EQ(2u, recorder.records.size());
  EXPECT_EQ("other", recorder.records[0].message);
  // The prefix given before the other thread ran still holds for the text added after it.
  EXPECT_EQ("main", recorder.records[1].component);
  EXPECT_EQ("main-end", recorder.records[1].message);
}

}  // namespace
