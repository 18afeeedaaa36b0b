// The exported version range and the check of a desired range against it.
#include <gtest/gtest.h>

#include "platform/qvosl/tSSVersion.h"
#include "tests/support/tComponentTest.h"
#include "tests/support/tDiagRecorder.h"

namespace nQVTest {
namespace {

using nQVDIAGObserver::tDiagCallKind;

// Checks a desired version range against the installed one, 0x01004000 to 0x1100C000, through the
// function the loaded module exports. The table drives the resulting status and whether a trace is
// written; the single tests then look at the diagnostics calls behind a failure, their order and
// their texts. A recorder must exist before the comparison runs, since it sees only calls made
// during its lifetime.
struct tRangeCase {
  const char* label;
  uint32_t upper;
  uint32_t lower;
  int32_t statusBefore;
  int32_t statusAfter;
  // True where exactly one trace record is expected; false also demands that the diagnostics
  // library gets no call at all.
  bool traced;
};

// Both ends are inclusive: an upper bound of 0x01004000 passes, while 0x01003FFF gives -50253.
// Inversion is judged first, so 2 to 1 gives -50000 although it is also too old. Versions compare
// as unsigned, making 0x80000000 newer than 0x1100C000. A negative status on entry is kept and
// silences the check; a positive one survives a pass but is replaced by a failure.
const tRangeCase kRangeCases[] = {
    {"InstalledRange", 0x1100C000, 0x01004000, 0, 0, false},
    {"UpperAtOldest", 0x01004000, 0, 0, 0, false},
    {"UpperBelowOldest", 0x01003FFF, 0, 0, -50253, true},
    {"LowerAtCurrent", 0xFFFFFFFF, 0x1100C000, 0, 0, false},
    {"LowerAboveCurrent", 0xFFFFFFFF, 0x1100C001, 0, -50252, true},
    {"InvertedInsideRange", 0x05000000, 0x06000000, 0, -50000, true},
    {"InvertedBeforeTooOld", 0x00000001, 0x00000002, 0, -50000, true},
    {"SingleVersion", 0x02000000, 0x02000000, 0, 0, false},
    {"TopBitIsNewest", 0xFFFFFFFF, 0x80000000, 0, -50252, true},
    {"WarningSurvivesPass", 0x1100C000, 0x01004000, 5, 5, false},
    {"WarningReplacedByFailure", 0x01003FFF, 0, 5, -50253, true},
    {"ErrorOnEntryStays", 0x01003FFF, 0, -1, -1, false},
    {"ErrorOnEntryStaysOnPass", 0x1100C000, 0x01004000, -1, -1, false},
};

class tVersionTest : public tComponentTest {
 protected:
  // The status goes in and out by reference; a null name makes the report speak of "The calling
  // component".
  void compare(uint32_t upper, uint32_t lower, int32_t& status, const char* name) {
    module.compareVersion()(tSSVersion(upper), tSSVersion(lower), status, name);
  }
};

class tVersionRangeTest : public tVersionTest, public ::testing::WithParamInterface<tRangeCase> {};

TEST_P(tVersionRangeTest, StatusAndTrace) {
  const tRangeCase& c = GetParam();
  tDiagRecorder recorder;
  int32_t status = c.statusBefore;
  compare(c.upper, c.lower, status, nullptr);
  EXPECT_EQ(status, c.statusAfter);
  EXPECT_EQ(recorder.records.size(), c.traced ? 1u : 0u);
  if (!c.traced) {
    EXPECT_TRUE(recorder.calls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, tVersionRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<tRangeCase>& info) {
                           // The label becomes part of the test's name, so it must be unique and
                           // use only letters and digits.
                           return std::string(info.param.label);
                         });

TEST_F(tVersionTest, FailureIsReportedInOrder) {
  tDiagRecorder recorder;
  int32_t status = 0;
  compare(0x01003FFF, 0, status, nullptr);

  const char kFile[] = "objects\\codegen\\qv7730\\version";
  const tDiagCallKind kExpected[] = {
      nQVDIAGObserver::kCallEvalCheck,          nQVDIAGObserver::kCallNotificationAction,
      nQVDIAGObserver::kCallContinuationAction, nQVDIAGObserver::kCallTraceGetInstance,
      nQVDIAGObserver::kCallTracePutPrefix,     nQVDIAGObserver::kCallTracePutf,
      nQVDIAGObserver::kCallTraceEndl};
  // Fatal on a mismatch, because the fixed indexes used below need all seven calls.
  ASSERT_EQ(recorder.calls.size(), sizeof kExpected / sizeof kExpected[0]);
  for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
    EXPECT_EQ(recorder.calls[i].kind, kExpected[i]) << "call " << i;
  }
  // The first three calls belong to one check, so they must agree on its category and source
  // position.
  for (std::size_t i = 0; i < 3; ++i) {
    const tRecordedCall& check = recorder.calls[i];
    EXPECT_EQ(check.category, "warning");
    EXPECT_EQ(check.component, "qv7730u");
    EXPECT_EQ(check.version, 0u);
    EXPECT_EQ(check.line, 107u);
    EXPECT_EQ(check.file, kFile);
  }
  EXPECT_EQ(recorder.calls[1].text, "CHECK(oslStatusIsNonfatal(status))");
  // Index 4 is the prefix call, which must repeat the source position of the check.
  const tRecordedCall& prefix = recorder.calls[4];
  EXPECT_EQ(prefix.component, "qv7730u");
  EXPECT_EQ(prefix.version, 0u);
  EXPECT_EQ(prefix.line, 107u);
  EXPECT_EQ(prefix.file, kFile);
  EXPECT_EQ(prefix.number, 105u);
  EXPECT_EQ(prefix.traceType, 0u);

  ASSERT_EQ(recorder.records.size(), 1u);
  // The desired range is printed lower bound first. In 0x01003FFF the low twelve bits, 0xFFF,
  // become 4095, and the digit 3 above them prints as x, just as 0 does in 0.0.0x0; 4 prints as d
  // and C as f.
  EXPECT_EQ(recorder.records[0].message,
            "version check failed with status = -50253. The calling component desires the range "
            "0.0.0x0 - 1.0.0x4095 however the installed range is 1.0.0d0 - 17.0.0f0");
}

TEST_F(tVersionTest, NamedCallerIsQuotedAtItsOwnLine) {
  tDiagRecorder recorder;
  int32_t status = 0;
  compare(0xFFFFFFFF, 0x1100C001, status, "nQVDRV100");
  ASSERT_EQ(recorder.records.size(), 1u);
  EXPECT_EQ(recorder.records[0].line, 119u);
  EXPECT_EQ(recorder.records[0].component, "qv7730u");
  EXPECT_EQ(recorder.records[0].message,
            "version check failed with status = -50252. Component 'nQVDRV100' desires the range "
            "17.0.0f1 - 255.15.15x4095 however the installed range is 1.0.0d0 - 17.0.0f0");
  EXPECT_EQ(recorder.calls.front().line, 119u);
}

TEST_F(tVersionTest, DeclinedCheckStopsTheReport) {
  tDiagRecorder recorder;
  // The recorder's destructor sets this answer back to true, so later tests are not affected.
  nQVDIAGObserver::setEvalCheckAnswer(false);
  int32_t status = 0;
  compare(0x05000000, 0x06000000, status, nullptr);
  // Declining silences the report only; the failure status is still set.
  EXPECT_EQ(status, -50000);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].kind, nQVDIAGObserver::kCallEvalCheck);
  EXPECT_TRUE(recorder.records.empty());
}

TEST_F(tVersionTest, QueriesAnswerWhateverTheStatus) {
  // Success, a warning and an error: neither query may refuse to answer or change the status.
  for (int32_t code : {0, 3, -9}) {
    int32_t status = code;
    EXPECT_EQ(module.getCurrentVersion()(status).getPacked(), 0x1100C000u);
    EXPECT_EQ(module.getOldestCompatibleVersion()(status).getPacked(), 0x01004000u);
    EXPECT_EQ(status, code);
  }
}

}  // namespace
}  // namespace nQVTest
