/*
 * Checks _memNewUsingCRT and _memDelete through the counters and the refusal switch of
 * nQVOSLObserver. The counters are compared with values read at the start of a test, since they
 * needn't begin at zero. refuseAllocation(n) makes the nth request after it fail once, and 0
 * disarms it.
 */
#include <cstring>
#include <gtest/gtest.h>
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {

class tPlatformMemoryTest : public ::testing::Test {
 protected:
  // A refusal left armed would strike a request of a later test.
  void TearDown() override { nQVOSLObserver::refuseAllocation(0); }
};

TEST_F(tPlatformMemoryTest, CountsLiveBlocksAndRequests) {
  const uint32_t live = nQVOSLObserver::liveBlocks();
  const uint64_t asked = nQVOSLObserver::allocationCount();
  void* a = _memNewUsingCRT(24, 0, nullptr);
  void* b = _memNewUsingCRT(0, 0, nullptr);  // a block even for no bytes
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  std::memset(a, 0x5A, 24);
  EXPECT_EQ(live + 2, nQVOSLObserver::liveBlocks());
  _memDelete(a);
  EXPECT_EQ(live + 1, nQVOSLObserver::liveBlocks());
  _memDelete(b);
  EXPECT_EQ(live, nQVOSLObserver::liveBlocks());
  // Releasing lowers the live count but not the request count, which stays two higher.
  EXPECT_EQ(asked + 2, nQVOSLObserver::allocationCount());
}

TEST_F(tPlatformMemoryTest, RefusesOnlyTheNthRequest) {
  const uint32_t live = nQVOSLObserver::liveBlocks();
  nQVOSLObserver::refuseAllocation(3);
  int32_t status = 0;
  void* first = _memNewUsingCRT(8, 0, &status);
  void* second = _memNewUsingCRT(8, 0, &status);
  EXPECT_EQ(nullptr, _memNewUsingCRT(8, 0, &status));
  EXPECT_EQ(kOslErrOutOfMemory, status);
  // Cleared so that the check below proves the fourth request, coming after the refusal, reports
  // no error.
  status = 0;
  void* fourth = _memNewUsingCRT(8, 0, &status);
  EXPECT_NE(nullptr, first);
  EXPECT_NE(nullptr, second);
  EXPECT_NE(nullptr, fourth);
  EXPECT_EQ(0, status);
  // Four requests were made, but the refused one adds no live block.
  EXPECT_EQ(live + 3, nQVOSLObserver::liveBlocks());
  _memDelete(first);
  _memDelete(second);
  _memDelete(fourth);
  EXPECT_EQ(live, nQVOSLObserver::liveBlocks());
}

TEST_F(tPlatformMemoryTest, RefusalWritesItsErrorOnlyOverNoError) {
  // Zero and the positive 7 give way to the out of memory code, while the negative -3 is an
  // earlier error and stays.
  const struct {
    int32_t before;
    int32_t after;
  } cases[] = {{0, kOslErrOutOfMemory}, {7, kOslErrOutOfMemory}, {-3, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    nQVOSLObserver::refuseAllocation(1);
    int32_t status = c.before;
    EXPECT_EQ(nullptr, _memNewUsingCRT(16, 0, &status));
    EXPECT_EQ(c.after, status);
  }
  // Without a status code the refusal is told by the null alone.
  nQVOSLObserver::refuseAllocation(1);
  EXPECT_EQ(nullptr, _memNewUsingCRT(16, 0, nullptr));
}

TEST_F(tPlatformMemoryTest, DisarmedRefusalRefusesNothing) {
  nQVOSLObserver::refuseAllocation(2);
  nQVOSLObserver::refuseAllocation(0);
  // Three requests reach past the second, the one that the first call had marked for refusal.
  for (int i = 0; i < 3; ++i) {
    void* block = _memNewUsingCRT(4, 0, nullptr);
    EXPECT_NE(nullptr, block);
    _memDelete(block);
  }
}

}  // namespace
