// The C heap under the library, as it answers for itself rather than by the
// seam's refusal: requests for nothing get a block, requests beyond any
// heap get null, and the count of live blocks follows only what was served.
// A program of its own, since its sanitizer setting lets huge requests fail
// instead of ending the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ini/internal/iniHeap.h"
#include "ini/internal/iniHeapSeam.h"

// The sanitizers end the process on a request beyond their largest block
// unless told to answer null, as the C heap would.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

// More than any heap of either flavour serves, and no overflow when 1 is
// added for a terminator.
constexpr size_t kBeyondAnyHeap = SIZE_MAX - 4096;

// A size the compiler does not see: it rightly warns of a request that it
// can tell exceeds any object, and the requests here are meant to.
size_t atRunTime(size_t size) {
  volatile size_t unseen = size;
  return unseen;
}

class tIniHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    iniHeapResetCounters();
    _liveAtStart = iniHeapLiveBlocks();
  }
  void TearDown() override {
    EXPECT_EQ(iniHeapLiveBlocks(), _liveAtStart) << "blocks leaked";
    iniHeapResetCounters();
  }
  int64_t liveNow() const { return iniHeapLiveBlocks() - _liveAtStart; }

 private:
  int64_t _liveAtStart = 0;
};

struct tZeroRequest {
  const char* label;
  void* (*request)();
};

const tZeroRequest kZeroRequests[] = {
    {"allocate 0", [] { return iniHeapAllocate(0); }},
    {"zero-allocate 0 x 8", [] { return iniHeapAllocateZeroed(0, 8); }},
    {"zero-allocate 8 x 0", [] { return iniHeapAllocateZeroed(8, 0); }},
    {"reallocate null to 0", [] { return iniHeapReallocate(nullptr, 0); }},
    {"reallocate null to 16", [] { return iniHeapReallocate(nullptr, 16); }},
};

// The analyzer cannot know that these requests are served, refused or kept
// exactly as the tests expect, and so reads leaks and freed blocks into them.
// NOLINTBEGIN(clang-analyzer-unix.Malloc)
// A block, never null, for requests of nothing or of a null block: null
// means refused and nothing else.
TEST_F(tIniHeapTest, requestsForNothingOrFromNullAreServed) {
  for (const tZeroRequest& request : kZeroRequests) {
    SCOPED_TRACE(request.label);
    void* block = request.request();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(liveNow(), 1);
    block = iniHeapReallocate(block, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(liveNow(), 1);
    iniHeapRelease(block);
    EXPECT_EQ(liveNow(), 0);
  }
}

// Requests the C heap itself cannot serve give null and count nothing; a
// reallocation that fails leaves the old block whole and still held.
TEST_F(tIniHeapTest, theCHeapRefusingARequestGivesNullAndKeepsWhatWasHeld) {
  EXPECT_EQ(iniHeapAllocate(atRunTime(kBeyondAnyHeap)), nullptr);
  EXPECT_EQ(iniHeapAllocateZeroed(atRunTime(SIZE_MAX / 2 + 1), 2), nullptr);
  EXPECT_EQ(iniHeapAllocateZeroed(1, atRunTime(kBeyondAnyHeap)), nullptr);
  EXPECT_EQ(iniHeapReallocate(nullptr, atRunTime(kBeyondAnyHeap)), nullptr);
  EXPECT_EQ(liveNow(), 0);

  char* block = static_cast<char*>(iniHeapAllocate(8));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "keep me", 8);
  EXPECT_EQ(iniHeapReallocate(block, atRunTime(kBeyondAnyHeap)), nullptr);
  EXPECT_STREQ(block, "keep me");
  EXPECT_EQ(liveNow(), 1);
  iniHeapRelease(block);
  // Every request was counted, none was the seam's refusal.
  EXPECT_EQ(iniHeapAllocationCount(), 6u);
}
// NOLINTEND(clang-analyzer-unix.Malloc)

}  // namespace
