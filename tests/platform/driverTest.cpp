/*
 * Tests a recording driver and a proxy placed in front of it, both of which decide by the status
 * they are handed: zero and positive codes let a request through, negative ones stop it. The
 * driver passes a request it performs to a listener function, here usually one that appends to a
 * vector owned by the test. Comparing that vector with the driver's two counters tells calls
 * received from requests performed.
 */
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvhub/tGrowableControlParameterBlock.h"
#include "platform/qvhub/tRecordingDriver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {

using namespace nQVDRV100;
using nQVDIAG100::tStatus2;
using nQVKOM100::tGUID;

// Keeps the block pointers only, to be compared by identity; the blocks stay with the caller.
struct tRequest {
  uint32_t request;
  const iControlParameterBlock* input;
  const iControlParameterBlock* output;
};

// The context is the vector given to the driver's constructor beside this function. Returning 0
// leaves the status alone, so a call made with code 5 still has 5 afterwards.
int32_t collect(void* context, uint32_t request, const iControlParameterBlock* input,
                const iControlParameterBlock* output) {
  static_cast<std::vector<tRequest>*>(context)->push_back({request, input, output});
  return 0;
}

const uint8_t kDeviceBytes[tGUID::kByteCount] = {1, 2,  3,  4,  5,  6,  7,  8,
                                                 9, 10, 11, 12, 13, 14, 15, 16};

TEST(PlatformRecordingDriver, PerformsOnlyWhatTheStatusLetsThrough) {
  std::vector<tRequest> requests;
  tRecordingDriver driver(collect, &requests);
  EXPECT_EQ(nullptr, driver.getLastStatus());
  tStatus2 status;
  tGrowableControlParameterBlock block(status);

  const struct {
    int32_t code;
    bool performed;
  } cases[] = {{0, true}, {5, true}, {-1, false}};
  // Runs on across the cases: 1 after code 0, 2 after code 5, and still 2 after -1, while the
  // driver has counted three calls.
  uint32_t performed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    tStatus2 callStatus(c.code);
    iDriverControl& control = driver;
    control.control(7, &block, nullptr, callStatus);
    // The driver remembers the address of the caller's status, even for a call it does not
    // perform.
    EXPECT_EQ(&callStatus, driver.getLastStatus());
    EXPECT_EQ(c.code, callStatus.statusCode);
    if (c.performed) ++performed;
    EXPECT_EQ(performed, driver.getPerformedCount());
    ASSERT_EQ(performed, requests.size());
  }
  EXPECT_EQ(3u, driver.getCallCount());
  EXPECT_EQ(7u, requests[0].request);
  EXPECT_EQ(&block, requests[0].input);
  EXPECT_EQ(nullptr, requests[0].output);
}

// A listener that cannot take a request fails it as a driver would: in the
// status, over a warning, and never over an earlier error.
TEST(PlatformRecordingDriver, ListenerFailureGoesIntoTheStatus) {
  tRecordingDriver driver([](void*, uint32_t, const iControlParameterBlock*,
                             const iControlParameterBlock*) { return kOslErrOutOfMemory; },
                          nullptr);
  // Both codes let the listener run, so its error replaces them and brings along the component and
  // file that raised it.
  for (const int32_t code : {0, 5}) {
    tStatus2 status(code);
    driver.control(0, nullptr, nullptr, status);
    EXPECT_EQ(kOslErrOutOfMemory, status.statusCode);
    EXPECT_STREQ("qvhubu", status.getComponent());
    EXPECT_STREQ("tRecordingDriver.cpp", status.getFile());
  }
  tStatus2 failed(-3);
  driver.control(0, nullptr, nullptr, failed);
  EXPECT_EQ(-3, failed.statusCode);
  // The two calls in the loop count as performed although the listener failed; the one with -3
  // never reached it.
  EXPECT_EQ(2u, driver.getPerformedCount());
}

TEST(PlatformDriverProxy, ForwardsWhileTheCodeIsNotNegative) {
  std::vector<tRequest> requests;
  tRecordingDriver driver(collect, &requests);
  tDriverProxy proxy(tGUID(kDeviceBytes), driver);

  // A positive code rather than zero, to show that a warning does not stop the proxy.
  tStatus2 status(3);
  proxy.control(0, nullptr, nullptr, status);
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(0u, requests[0].request);
  EXPECT_EQ(&status, driver.getLastStatus());

  tStatus2 failed(-50204);
  proxy.control(0, nullptr, nullptr, failed);
  // Not even handed to the driver.
  EXPECT_EQ(1u, driver.getCallCount());
  EXPECT_EQ(-50204, failed.statusCode);
}

TEST(PlatformDriverProxy, KeepsItsOwnCopyOfTheGUID) {
  tRecordingDriver driver(nullptr, nullptr);
  auto device = std::make_unique<tGUID>(kDeviceBytes);
  tDriverProxy proxy(*device, driver);
  // Taken before the GUID is destroyed and used only as an address; the bytes behind it are not
  // read again.
  const uint8_t* callersBytes = device->getBytes();
  device.reset();

  tStatus2 failed(-1);
  // The GUID is returned even under a failed status, and the code stays as it was.
  const tGUID& guid = proxy.getDeviceGUID(failed);
  EXPECT_NE(callersBytes, guid.getBytes());
  EXPECT_TRUE(guid.equals(tGUID(kDeviceBytes)));
  EXPECT_EQ(-1, failed.statusCode);
}

}  // namespace
