// The module's operator new and delete, linked into this program in place of
// the global ones as the module has them in place of its runtime's: what
// they answer when the platform memory service cannot or will not give.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "platform/qvosl/qvoslObserver.h"

namespace {

struct tOutcome {
  bool nothrowGaveNull;
  bool throwingThrew;
  uint64_t requests;  // made of the memory service
};

tOutcome request(size_t size, bool refuse) {
  tOutcome outcome = {true, true, 0};
  const uint64_t before = nQVOSLObserver::allocationCount();
  if (refuse) nQVOSLObserver::refuseAllocation(1);
  void* block = ::operator new(size, std::nothrow);
  outcome.nothrowGaveNull = block == nullptr;
  ::operator delete(block);
  if (refuse) nQVOSLObserver::refuseAllocation(1);
  try {
    block = ::operator new[](size);
    outcome.throwingThrew = false;
    ::operator delete[](block);
  } catch (const std::bad_alloc&) {}
  nQVOSLObserver::refuseAllocation(0);
  outcome.requests = nQVOSLObserver::allocationCount() - before;
  return outcome;
}

// A refusal of the service gives null or std::bad_alloc, and nothing is
// held afterwards.
TEST(ModuleMemory, aRefusedRequestGivesNullOrBadAlloc) {
  const uint32_t blocks = nQVOSLObserver::liveBlocks();
  const tOutcome outcome = request(64, true);
  EXPECT_TRUE(outcome.nothrowGaveNull);
  EXPECT_TRUE(outcome.throwingThrew);
  EXPECT_EQ(outcome.requests, 2u);
  EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocks);
}

#if SIZE_MAX > UINT32_MAX
// The service takes a 32-bit size. A larger request, which only the native
// flavour can make, is refused without asking it rather than cut to a small
// block.
TEST(ModuleMemory, aRequestBeyondTheServicesSizeIsRefusedWithoutAsking) {
  const tOutcome outcome = request(static_cast<size_t>(UINT32_MAX) + 1, false);
  EXPECT_TRUE(outcome.nothrowGaveNull);
  EXPECT_TRUE(outcome.throwingThrew);
  EXPECT_EQ(outcome.requests, 0u);
}
#endif

}  // namespace
