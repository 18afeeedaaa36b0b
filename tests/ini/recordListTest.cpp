/*
 * Exercises the record list both through its calls and by reading its block header, so that
 * behaviour and memory layout are pinned together. Most tests share a fixture that creates an
 * empty list beforehand and disposes of it afterwards; a second fixture has no list and covers
 * null handles and failed creation. Positions count from 1, and a search answers 0 when nothing
 * matches. Elements are pointers, so a call that takes an element is given the address of the
 * pointer, not the pointer itself.
 */
#include "ini/recordList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ini/internal/iniHeapSeam.h"
#include "ini/internal/recordListGrow.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::tHeapCheckedTest;

// The elements are record references; these stand in for records.
int gRecords[4];
// The constants are themselves pointer objects, so &kRecordA can be passed where the list wants
// the address of an element.
void* const kRecordA = &gRecords[0];
void* const kRecordB = &gRecords[1];
void* const kRecordC = &gRecords[2];

class tRecordListTest : public tHeapCheckedTest {
 protected:
  void SetUp() override {
    tHeapCheckedTest::SetUp();
    list = recordListCreate();
    ASSERT_NE(list, nullptr);
  }
  // Disposes of the list before the base class tears down, the reverse of the order in SetUp. If
  // creation failed there, list is still null, which the dispose call accepts.
  void TearDown() override {
    recordListDispose(list);
    tHeapCheckedTest::TearDown();
  }
  // A position outside the list copies nothing, so the null set beforehand comes back. A stored
  // null element gives the same answer.
  void* at(int32_t position) const {
    void* element = nullptr;
    recordListGet(list, position, &element);
    return element;
  }
  // A failed ASSERT returns from this helper alone: the loop stops, but the calling test goes on
  // with a shorter list.
  void appendAll(std::initializer_list<void*> elements) {
    for (void* element : elements) ASSERT_EQ(recordListAppend(list, &element), 1);
  }
  tRecordList* list = nullptr;
};

TEST_F(tRecordListTest, newListIsEmptyWithTheSignatureAndOneReferencePerElement) {
  EXPECT_EQ(list->block->signature, 0x4C495354u);
  EXPECT_EQ(list->block->capacity, 0);
  EXPECT_EQ(list->block->count, 0);
  EXPECT_EQ(list->block->elementSize, sizeof(void*));
  // With no slots yet, the size is that of the header alone.
  EXPECT_EQ(list->blockSize, sizeof(tRecordListBlock));
  EXPECT_EQ(recordListCount(list), 0);
  EXPECT_EQ(recordListFind(list, &kRecordA, nullptr), 0);
  // Starting from a non-null value tells a skipped copy apart from a null written by the call.
  void* untouched = kRecordB;
  recordListGet(list, 1, &untouched);
  EXPECT_EQ(untouched, kRecordB);
}

TEST_F(tRecordListTest, appendsKeepInsertionOrderAndGrowOneSlotAtATime) {
  for (int32_t n = 1; n <= 3; ++n) {
    void* element = &gRecords[n - 1];
    ASSERT_EQ(recordListAppend(list, &element), 1);
    EXPECT_EQ(list->block->capacity, n);
    // The header is counted once and each slot adds one pointer, so blockSize must move in step
    // with capacity.
    EXPECT_EQ(list->blockSize, sizeof(tRecordListBlock) + n * sizeof(void*));
  }
  EXPECT_EQ(recordListCount(list), 3);
  EXPECT_EQ(at(1), kRecordA);
  EXPECT_EQ(at(2), kRecordB);
  EXPECT_EQ(at(3), kRecordC);
}

TEST_F(tRecordListTest, nullSourceAppendsAZeroElement) {
  ASSERT_EQ(recordListAppend(list, nullptr), 1);
  EXPECT_EQ(recordListCount(list), 1);
  // Starts non-null, so the null read back must have come from the list.
  void* element = kRecordA;
  recordListGet(list, 1, &element);
  EXPECT_EQ(element, nullptr);
}

TEST_F(tRecordListTest, positionsOutsideTheListCopyAndRemoveNothing) {
  appendAll({kRecordA, kRecordB});
  // With two elements, 0 and -1 lie below the first position and 3 is one past the last.
  for (int32_t position : {0, -1, 3}) {
    void* element = kRecordC;
    recordListGet(list, position, &element);
    EXPECT_EQ(element, kRecordC) << position;
    recordListRemove(list, position, &element);
    EXPECT_EQ(element, kRecordC) << position;
  }
  EXPECT_EQ(recordListCount(list), 2);
}

TEST_F(tRecordListTest, removeInTheMiddleClosesTheGapAndKeepsTheCapacity) {
  appendAll({kRecordA, kRecordB, kRecordC});
  void* removed = nullptr;
  // B is copied out before C moves from position 3 to 2.
  recordListRemove(list, 2, &removed);
  EXPECT_EQ(removed, kRecordB);
  EXPECT_EQ(recordListCount(list), 2);
  EXPECT_EQ(list->block->capacity, 3);
  EXPECT_EQ(at(1), kRecordA);
  EXPECT_EQ(at(2), kRecordC);
  // The freed slot is reused without growing.
  ASSERT_EQ(recordListAppend(list, &kRecordB), 1);
  EXPECT_EQ(list->block->capacity, 3);
  // Two elements were left, so the new one lands at position 3, still within the three slots.
  EXPECT_EQ(at(3), kRecordB);
}

// A range goes in one move: the elements after it close the gap in order;
// a range that reaches outside the list removes nothing.
TEST_F(tRecordListTest, removeRangeClosesTheGapOrRemovesNothingOutsideTheList) {
  void* const recordD = &gRecords[3];
  // The last member is what must remain of A, B, C, D. The range {2, 2} takes B and C. The range
  // {3, 3} would need positions 3 to 5, so it removes nothing, not even C and D.
  const struct {
    int32_t position;
    int32_t count;
    std::vector<void*> left;
  } cases[] = {{2, 2, {kRecordA, recordD}},
               {1, 4, {}},
               {4, 1, {kRecordA, kRecordB, kRecordC}},
               {1, 1, {kRecordB, kRecordC, recordD}},
               {0, 1, {kRecordA, kRecordB, kRecordC, recordD}},
               {5, 1, {kRecordA, kRecordB, kRecordC, recordD}},
               {3, 3, {kRecordA, kRecordB, kRecordC, recordD}},
               {2, 0, {kRecordA, kRecordB, kRecordC, recordD}},
               {2, -1, {kRecordA, kRecordB, kRecordC, recordD}}};
  // One list serves all cases and is emptied at the start of each round. Its capacity reaches 4 in
  // the first round and stays there, because removal gives no slots back.
  for (const auto& t : cases) {
    while (recordListCount(list) > 0) recordListRemoveRange(list, 1, recordListCount(list));
    appendAll({kRecordA, kRecordB, kRecordC, recordD});
    recordListRemoveRange(list, t.position, t.count);
    std::vector<void*> left;
    for (int32_t p = 1; p <= recordListCount(list); ++p) left.push_back(at(p));
    EXPECT_EQ(left, t.left) << t.position << " " << t.count;
    EXPECT_EQ(list->block->capacity, 4) << "the block keeps its slots";
  }
  // There is no result to compare; the test shows only that a null handle returns normally.
  recordListRemoveRange(nullptr, 1, 1);
}

TEST_F(tRecordListTest, findGivesTheFirstMatchAndZeroForNoneOrANullKey) {
  appendAll({kRecordA, kRecordB, kRecordA});
  // A is stored at positions 1 and 3, and the lower one is the answer. Without a comparison
  // function the key is the address of an element value.
  EXPECT_EQ(recordListFind(list, &kRecordA, nullptr), 1);
  EXPECT_EQ(recordListFind(list, &kRecordB, nullptr), 2);
  EXPECT_EQ(recordListFind(list, &kRecordC, nullptr), 0);
  EXPECT_EQ(recordListFind(list, nullptr, nullptr), 0);
}

TEST_F(tRecordListTest, findPassesTheKeyAndEachSlotToTheComparison) {
  appendAll({kRecordA, kRecordB, kRecordC});
  // Matches the slot that holds the reference the key points at.
  const auto sameRecord = [](const void* key, const void* slot) -> int32_t {
    // The slot argument is the address of the stored pointer and is dereferenced once, while the
    // key arrives just as it was given to recordListFind. Zero means a match.
    return *static_cast<void* const*>(slot) == key ? 0 : 1;
  };
  EXPECT_EQ(recordListFind(list, kRecordC, sameRecord), 3);
  EXPECT_EQ(recordListFind(list, &gRecords[3], sameRecord), 0);
}

TEST_F(tRecordListTest, failedGrowthLeavesTheListAsItWas) {
  appendAll({kRecordA, kRecordB});
  tRecordListBlock* const before = list->block;
  const uint32_t sizeBefore = list->blockSize;
  // Refuses the very next allocation, which the third append needs because both slots are taken.
  // Counting from the current total keeps this independent of how many allocations the setup made.
  iniHeapRefuse(iniHeapAllocationCount() + 1);
  EXPECT_EQ(recordListAppend(list, &kRecordC), 0);
  // An unchanged block pointer means the old block has to stay in use until a larger one has been
  // obtained.
  EXPECT_EQ(list->block, before);
  EXPECT_EQ(list->blockSize, sizeBefore);
  EXPECT_EQ(list->block->capacity, 2);
  EXPECT_EQ(recordListCount(list), 2);
  EXPECT_EQ(at(1), kRecordA);
  EXPECT_EQ(at(2), kRecordB);
  // The next allocation is served again.
  EXPECT_EQ(recordListAppend(list, &kRecordC), 1);
  EXPECT_EQ(at(3), kRecordC);
}

TEST_F(tRecordListTest, growthZeroesTheSlotsItAdds) {
  // Growing directly, without an append, lets the new slots be inspected before an element is
  // written to them. Capacity rises by one per call while the count stays 0.
  ASSERT_EQ(recordListGrow(list), 1);
  ASSERT_EQ(recordListGrow(list), 1);
  EXPECT_EQ(list->block->capacity, 2);
  EXPECT_EQ(recordListCount(list), 0);
  // The slots follow the header directly, so block + 1 is the address of the first one.
  const unsigned char* slots = reinterpret_cast<const unsigned char*>(list->block + 1);
  for (size_t i = 0; i < 2 * sizeof(void*); ++i) EXPECT_EQ(slots[i], 0) << i;
}

class tRecordListNullTest : public tHeapCheckedTest {};

TEST_F(tRecordListNullTest, aNullHandleIsAcceptedByEveryOperation) {
  void* element = kRecordA;
  EXPECT_EQ(recordListAppend(nullptr, &element), 0);
  EXPECT_EQ(recordListCount(nullptr), 0);
  EXPECT_EQ(recordListFind(nullptr, &element, nullptr), 0);
  recordListGet(nullptr, 1, &element);
  recordListRemove(nullptr, 1, &element);
  // Neither the get nor the remove may write to the caller's element when there is no list.
  EXPECT_EQ(element, kRecordA);
  recordListDispose(nullptr);
}

TEST_F(tRecordListNullTest, creationThatRunsOutOfMemoryKeepsNothing) {
  // Refuses the first allocation, then the second. In the second round creation already holds
  // memory when it fails and has to give it back before answering null. Resetting the counters
  // makes each round count from creation's own first allocation.
  for (uint64_t refused = 1; refused <= 2; ++refused) {
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(recordListCreate(), nullptr) << refused;
  }
}

}  // namespace
