/*
 * Checks a block that stores strings and unsigned numbers in the order they are written and gives
 * them back by index. Writers pass a status code: a negative one stops the write, while zero or a
 * positive one lets it through. Readers take no status, so a wrong index or kind simply reads as 0
 * or an empty string.
 */
#include <string>
#include <gtest/gtest.h>
#include "platform/qvhub/tGrowableControlParameterBlock.h"

namespace {

using namespace nQVDRV100;
using nQVDIAG100::tStatus2;

TEST(PlatformParameterBlock, KeepsValuesInWriteOrder) {
  tStatus2 status;
  tGrowableControlParameterBlock block(status);
  tDelegatingControlParameterBlock& writer = block;
  writer.writeString("PXI0::3-0.0", status.statusCode);
  writer.writeU32(3, status.statusCode);
  // The length is given because a string made from the literal alone would end at the inner null.
  writer.writeString(std::string("a\0b", 3), status.statusCode);
  writer.writeU32(0xFFFFFFFFu, status.statusCode);

  const iControlParameterBlock& read = block;
  ASSERT_EQ(4u, read.getValueCount());
  EXPECT_EQ(kControlValueString, read.getValueKind(0));
  EXPECT_STREQ("PXI0::3-0.0", read.getString(0));
  EXPECT_EQ(kControlValueU32, read.getValueKind(1));
  EXPECT_EQ(3u, read.getU32(1));
  // getString returns only a pointer, so the test supplies the length 3 itself and finds the "b"
  // behind the inner null.
  EXPECT_EQ(std::string("a\0b", 3), std::string(read.getString(2), 3));
  EXPECT_EQ(0xFFFFFFFFu, read.getU32(3));
  EXPECT_EQ(0, status.statusCode);
}

TEST(PlatformParameterBlock, IndexOrKindOffReadsEmpty) {
  tStatus2 status;
  tGrowableControlParameterBlock block(status);
  block.writeString("text", status.statusCode);
  block.writeU32(9, status.statusCode);
  EXPECT_EQ(0u, block.getU32(0));        // a string read as a number
  EXPECT_STREQ("", block.getString(1));  // a number read as a string
  // Two values were written, so 2 is the first index past the end.
  EXPECT_STREQ("", block.getString(2));
  EXPECT_EQ(0u, block.getU32(2));
  EXPECT_STREQ("", block.getString(0xFFFFFFFFu));
}

TEST(PlatformParameterBlock, WritesDoNothingWhileTheCodeIsNegative) {
  tStatus2 status;
  tGrowableControlParameterBlock block(status);
  int32_t failed = -50207;
  block.writeString("lost", failed);
  block.writeU32(1, failed);
  EXPECT_EQ(0u, block.getValueCount());
  // A skipped write leaves the caller's error as it was.
  EXPECT_EQ(-50207, failed);

  // A positive code is a warning: the value is stored and the 6 is kept.
  int32_t warned = 6;
  block.writeU32(2, warned);
  ASSERT_EQ(1u, block.getValueCount());
  EXPECT_EQ(2u, block.getU32(0));
  EXPECT_EQ(6, warned);
}

TEST(PlatformParameterBlock, BlockMadeUnderAnErrorStaysEmpty) {
  tStatus2 status(-50204);
  tGrowableControlParameterBlock block(status);
  EXPECT_EQ(-50204, status.statusCode);
  // With a clean code passed to the writes, only the error at construction can be what stops them.
  int32_t fine = 0;
  block.writeString("lost", fine);
  block.writeU32(1, fine);
  EXPECT_EQ(0u, block.getValueCount());
  EXPECT_STREQ("", block.getString(0));
}

TEST(PlatformParameterBlock, DestroyedThroughItsInterface) {
  tStatus2 status;
  iControlParameterBlock* block = new tGrowableControlParameterBlock(status);
  static_cast<tGrowableControlParameterBlock*>(block)->writeString("x", status.statusCode);
  // Deleting through the interface needs its virtual destructor to reach the derived class and the
  // string stored above.
  delete block;  // the store goes with it; the sanitizers would tell otherwise
}

}  // namespace
