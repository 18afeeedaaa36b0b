// The finalization hook: one request 1, without blocks, whatever the status.
#include <gtest/gtest.h>

#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/tRecordingDriver.h"
#include "tests/support/tComponentTest.h"

namespace nQVTest {
namespace {

struct tPerformed {
  uint32_t request;
  bool input, output;
};

// The context is the vector handed to the driver's constructor. Of the two blocks only their
// presence is kept, so nothing points to them after the call.
int32_t onRequest(void* context, uint32_t request, const nQVDRV100::iControlParameterBlock* input,
                  const nQVDRV100::iControlParameterBlock* output) {
  static_cast<std::vector<tPerformed>*>(context)->push_back(
      {request, input != nullptr, output != nullptr});
  return 0;
}

class tFinalizerTest : public tComponentTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(tFinalizerTest, SendsRequestOneOnce) {
  const int32_t code = GetParam();
  nQVKOM100::tObject* object = create(kFinalizerClass);
  ASSERT_NE(object, nullptr);
  nQVDRV120::iDriverFinalizer* hook = interfaceOf<nQVDRV120::iDriverFinalizer>(object);
  ASSERT_NE(hook, nullptr);

  std::vector<tPerformed> performed;
  nQVDRV100::tRecordingDriver driver(onRequest, &performed);
  nQVDIAG100::tStatus2 status(code);
  hook->finalize(driver, status);

  // The call is made with the very status given; the driver performs it
  // only when the status holds no error.
  EXPECT_EQ(driver.getCallCount(), 1u);
  // Compares addresses, so a copy holding the same code would not pass.
  EXPECT_EQ(driver.getLastStatus(), &status);
  // The hook leaves the code as it was: 4 stays 4 and -50207 stays -50207.
  EXPECT_EQ(status.statusCode, code);
  if (code < 0) {
    EXPECT_TRUE(performed.empty());
  } else {
    // Stops the test here if nothing was performed, since the next lines read element 0.
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0].request, 1u);
    EXPECT_FALSE(performed[0].input);
    EXPECT_FALSE(performed[0].output);
  }
  destroy(kFinalizerClass, object);
}

// Covers success, a positive code and two errors, so both branches above are run.
INSTANTIATE_TEST_SUITE_P(Statuses, tFinalizerTest, ::testing::Values(0, 4, -1, -50207),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           // Test names may not contain a minus sign, so the sign becomes a word:
                           // -50207 gives Error50207 and 4 gives Code4.
                           const int32_t code = info.param;
                           return code < 0 ? "Error" + std::to_string(-code)
                                           : "Code" + std::to_string(code);
                         });

}  // namespace
}  // namespace nQVTest
