// The heap's recorder, which the benchmark's floor replays: it must see
// every call of a load, in order, as the heap served it.
#include <map>
#include <vector>

#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::tHeapCheckedTest;

// One heap call as reported: block is what the call handed out, null for a release or a refusal,
// and previous is the block given in, if there was one.
struct tCall {
  int32_t kind;
  size_t size;
  const void* block;
  const void* previous;
};

void recordCall(void* context, int32_t kind, size_t size, const void* block, const void* previous) {
  static_cast<std::vector<tCall>*>(context)->push_back({kind, size, block, previous});
}

// Runs one create, parse and dispose with the recorder on; refused 0 refuses nothing. The recorder
// stays on through disposal so that the releases are seen too, and is taken off before calls goes
// out of scope for it. The allocation count is read before disposal, yet must equal the calls that
// are not releases.
std::vector<tCall> recordJob(const std::string& text, uint64_t refused) {
  std::vector<tCall> calls;
  iniHeapRecord(recordCall, &calls);
  iniHeapResetCounters();
  iniHeapRefuse(refused);
  tIniDocument* document = iniCreateDocument();
  if (document) nQVTest::parseText(document, text);
  const uint64_t allocations = iniHeapAllocationCount();
  iniDisposeDocument(document);
  iniHeapRecord(nullptr, nullptr);
  size_t recorded = 0;
  for (const tCall& call : calls) recorded += call.kind != iniHeapCallRelease;
  EXPECT_EQ(recorded, allocations) << "every allocation call is recorded";
  return calls;
}

using tIniHeapTest = tHeapCheckedTest;

TEST_F(tIniHeapTest, everyCallOfAJobIsRecordedAndEveryBlockGoesBack) {
  const std::vector<tCall> calls = recordJob("[S]\nk = \"v\"\nDesc Line1 = a\nDesc Line2 = b\n", 0);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().kind, iniHeapCallAllocateZeroed);
  EXPECT_EQ(calls.front().size, sizeof(tIniDocument));
  // Follow each block from the call that made it to the release that took it back.
  std::map<const void*, size_t> held;
  for (const tCall& call : calls) {
    // The old block is dropped before the new one is entered, since a reallocation may return the
    // same address and erasing last would lose it.
    if (call.previous) {
      ASSERT_EQ(held.count(call.previous), 1u) << "a block the recorder never saw";
      held.erase(call.previous);
    }
    if (call.kind == iniHeapCallRelease) {
      EXPECT_EQ(call.block, nullptr);
      EXPECT_EQ(call.size, 0u);
      continue;
    }
    ASSERT_NE(call.block, nullptr) << "nothing was refused";
    held[call.block] = call.size;
  }
  EXPECT_TRUE(held.empty()) << held.size() << " blocks recorded as still held";
}

TEST_F(tIniHeapTest, aRefusedCallIsRecordedWithoutABlockAtItsNumber) {
  const size_t total = recordJob("[S]\nk=v\n", 0).size();
  for (uint64_t refused = 1; refused <= 6; ++refused) {
    const std::vector<tCall> calls = recordJob("[S]\nk=v\n", refused);
    uint64_t number = 0;
    for (const tCall& call : calls) {
      if (call.kind == iniHeapCallRelease) continue;
      // Exactly one call may lack a block: with refused 3, calls 1 and 2 have one, call 3 has none
      // and later calls have one again. Releases are skipped above because they take no number.
      EXPECT_EQ(call.block == nullptr, ++number == refused) << "call " << number;
    }
    EXPECT_LE(calls.size(), total);
  }
}

}  // namespace
