// The library's size limits, lowered so that small inputs reach them: a
// line too long for the largest line buffer, a record list that may not
// grow, and a lookup index at its largest. Each shows the result, what the
// document then holds, and that nothing is left allocated.
#include "ini/internal/iniLimits.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ini/iniTestSupport.h"

namespace nQVTest {
namespace {

// Lowers the limits for one test and restores the defaults after it.
class tLoweredLimits {
 public:
  explicit tLoweredLimits(const tIniLimits& limits) { iniSetLimits(limits); }
  ~tLoweredLimits() { iniSetLimits(iniDefaultLimits); }
  tLoweredLimits(const tLoweredLimits&) = delete;
  tLoweredLimits& operator=(const tLoweredLimits&) = delete;
};

tIniLimits withLineBuffer(uint32_t size) {
  tIniLimits limits = iniDefaultLimits;
  limits.lineBufferSize = size;
  return limits;
}
tIniLimits withListCapacity(uint32_t capacity) {
  tIniLimits limits = iniDefaultLimits;
  limits.listCapacity = capacity;
  return limits;
}
tIniLimits withIndexCapacity(uint32_t capacity) {
  tIniLimits limits = iniDefaultLimits;
  limits.indexCapacity = capacity;
  return limits;
}

TEST(tIniLimits, canOnlyBeLowered) {
  tLoweredLimits lowered({UINT32_MAX, 2, UINT32_MAX});
  EXPECT_EQ(iniLineBufferLimit(), iniDefaultLimits.lineBufferSize);
  EXPECT_EQ(iniListCapacityLimit(), 2u);
  EXPECT_EQ(iniIndexCapacityLimit(), iniDefaultLimits.indexCapacity);
}

class tIniLimitTest : public tDocumentTest {};

struct tLongLineCase {
  size_t length;
  int32_t result;
  const char* document;
};

// With buffers of at most 512 bytes, a line of 510 characters is read whole
// (255, then up to 256 more, and its line end); one of 511 fills the buffer
// and would need it doubled: the load ends there with -12, keeping what came
// before the line, unmerged.
TEST_F(tIniLimitTest, aLineBeyondTheLargestBufferEndsTheLoad) {
  const tLongLineCase cases[] = {
      {510, 0, "[A]@1\nd=ab@2\n[B]@4\nk=<value>@5\n[C]@6\n"},
      {511, iniErrOutOfMemory, "[A]@1\nd Line1=a@2\nd Line2=b@3\n[B]@4\n"},
  };
  tLoweredLimits lowered(withLineBuffer(512));
  for (const tLongLineCase& test : cases) {
    SCOPED_TRACE(test.length);
    const std::string value(test.length - 2, 'v');
    const std::string text = "[A]\nd Line1=a\nd Line2=b\n[B]\nk=" + value + "\n[C]\n";
    EXPECT_EQ(parseText(document.get(), text), test.result);
    std::string expected = test.document;
    const size_t at = expected.find("<value>");
    if (at != std::string::npos) expected.replace(at, 7, value);
    EXPECT_EQ(describe(document.get()), expected);
  }
}

TEST_F(tIniLimitTest, aListAtItsLimitRefusesTheAppendWithoutAsking) {
  tLoweredLimits lowered(withListCapacity(3));
  tRecordList* list = recordListCreate();
  ASSERT_NE(list, nullptr);
  int records[4] = {};
  for (int i = 0; i < 3; ++i) {
    void* record = &records[i];
    ASSERT_EQ(recordListAppend(list, &record), 1);
  }
  tRecordListBlock* const block = list->block;
  const uint32_t blockSize = list->blockSize;
  const uint64_t requests = iniHeapAllocationCount();
  void* fourth = &records[3];
  EXPECT_EQ(recordListAppend(list, &fourth), 0);
  EXPECT_EQ(iniHeapAllocationCount(), requests);
  EXPECT_EQ(list->block, block);
  EXPECT_EQ(list->blockSize, blockSize);
  EXPECT_EQ(list->block->capacity, 3);
  EXPECT_EQ(recordListCount(list), 3);
  for (int32_t position = 1; position <= 3; ++position) {
    void* record = nullptr;
    recordListGet(list, position, &record);
    EXPECT_EQ(record, &records[position - 1]);
  }
  recordListDispose(list);
}

// The record that found no slot is released, the ones before it kept.
TEST_F(tIniLimitTest, aListAtItsLimitEndsTheLoad) {
  const struct {
    const char* text;
    const char* document;
  } cases[] = {
      {"[S]\na=1\nb=2\nc=3\nd=4\ne=5\n", "[S]@1\na=1@2\nb=2@3\nc=3@4\n"},
      {"[A]\n[B]\nk=v\n[C]\n[D]\n", "[A]@1\n[B]@2\nk=v@3\n[C]@4\n"},
  };
  tLoweredLimits lowered(withListCapacity(3));
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(parseText(document.get(), test.text), iniErrOutOfMemory);
    EXPECT_EQ(describe(document.get()), test.document);
  }
}

TEST_F(tIniLimitTest, anIndexAtItsLimitIsReleasedWithoutAsking) {
  tLoweredLimits lowered(withIndexCapacity(64));
  tIniIndex index = {};
  tIniSection* section = iniCreateSection("S");
  ASSERT_NE(section, nullptr);
  // Seven eighths of 64 slots fit; the next needs 128.
  for (int i = 0; i < 56; ++i) ASSERT_EQ(iniIndexAdd(&index, nullptr, section), 1);
  const uint64_t requests = iniHeapAllocationCount();
  EXPECT_EQ(iniIndexAdd(&index, nullptr, section), 0);
  EXPECT_EQ(iniHeapAllocationCount(), requests);
  EXPECT_EQ(index.entries, nullptr);
  EXPECT_EQ(index.capacity, 0u);
  EXPECT_EQ(index.count, 0u);
  EXPECT_EQ(iniIndexFind(&index, nullptr, "S", 0), nullptr);
  iniDisposeSection(section);
}

// Past its limit the load drops the index and goes on with scans, which
// find the same records: repeated tags and headers after the drop still
// merge, and the document is the one the unlimited load gives.
TEST_F(tIniLimitTest, aLoadWhoseIndexReachesItsLimitGoesOnWithScans) {
  std::string text = "[S]\n";
  for (int i = 0; i < 100; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  for (int i = 0; i < 60; ++i) text += "[T" + std::to_string(i) + "]\nx=1\n";
  text += "[s]\nK7 = again\nk99=last\n[t59]\nx=2\n";

  tDocumentPtr unlimited = makeDocument();
  ASSERT_TRUE(unlimited);
  ASSERT_EQ(parseText(unlimited.get(), text), 0);
  const std::string expected = describeAll(unlimited.get());
  ASSERT_NE(expected.find("k7=again@"), std::string::npos);

  tLoweredLimits lowered(withIndexCapacity(64));
  EXPECT_EQ(parseText(document.get(), text), 0);
  EXPECT_EQ(describeAll(document.get()), expected);
}

}  // namespace
}  // namespace nQVTest
