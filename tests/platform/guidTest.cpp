/*
 * Tests a 16-byte GUID as a value: its text form, its copies, and its external byte form, which is
 * read and written under a status code. One fixed byte sequence and its matching text serve as the
 * reference. Failure cases check that the target keeps what it held before, not just that the call
 * reports failure.
 */
#include <cstring>
#include <gtest/gtest.h>
#include "platform/qvkom/tGUID.h"

namespace {

using nQVKOM100::tGUID;

const uint8_t kBytes[tGUID::kByteCount] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0,
                                           0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
// The digits follow the bytes in storage order, so the first group is simply 12 34 56 78, with no
// swapping within a group.
const char* const kText = "12345678-9abc-def0-0123-456789abcdef";

TEST(PlatformGUID, TextRoundTrip) {
  char buffer[tGUID::kTextCapacity];
  tGUID(kBytes).toString(buffer);
  EXPECT_STREQ(kText, buffer);

  // Parsing also takes upper case and a pair of braces, while toString writes lower case without
  // braces.
  for (const char* text :
       {kText, "12345678-9ABC-DEF0-0123-456789ABCDEF", "{12345678-9abc-def0-0123-456789abcdef}"}) {
    SCOPED_TRACE(text);
    tGUID parsed;
    ASSERT_TRUE(parsed.fromString(text));
    EXPECT_TRUE(parsed.equals(tGUID(kBytes)));
  }
}

TEST(PlatformGUID, MalformedTextLeavesTheValue) {
  const char* const malformed[] = {
      "",
      "12345678-9abc-def0-0123-456789abcde",    // short
      "12345678-9abc-def0-0123-456789abcdef0",  // long
      "123456789abc-def0-0123-456789abcdef-",   // dash misplaced
      "12345678-9abc-def0-0123-456789abcdeg",   // not hexadecimal
      "{12345678-9abc-def0-0123-456789abcdef",  // one brace
      nullptr,
  };
  for (const char* text : malformed) {
    // One case is a null pointer, which cannot be used as trace text.
    SCOPED_TRACE(text ? text : "null");
    tGUID guid(kBytes);
    EXPECT_FALSE(guid.fromString(text));
    EXPECT_EQ(0, std::memcmp(kBytes, guid.getBytes(), tGUID::kByteCount));
  }
}

TEST(PlatformGUID, CopiesAreValues) {
  tGUID original(kBytes);
  tGUID copy(original);  // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
  tGUID assigned;
  EXPECT_FALSE(assigned.equals(original));
  assigned = original;
  EXPECT_TRUE(copy.equals(original));
  EXPECT_TRUE(assigned.equals(original));
  // Equal values must still live in separate storage.
  EXPECT_NE(original.getBytes(), copy.getBytes());
  EXPECT_TRUE(tGUID().equals(tGUID()));
}

TEST(PlatformGUID, ExternalFormFollowsTheStatus) {
  const tGUID guid(kBytes);
  uint8_t out[tGUID::kByteCount] = {};
  int32_t failed = -1;
  guid.writeExternal(out, failed);
  // The first reference byte is 0x12, so a zero here proves that the negative status kept the call
  // from writing.
  EXPECT_EQ(0, out[0]);
  int32_t status = 0;
  guid.writeExternal(out, status);
  EXPECT_EQ(0, std::memcmp(kBytes, out, sizeof(out)));

  tGUID read;
  read.readExternal(out, failed);
  // By now out holds the reference bytes, so a value still equal to the default shows that the
  // read was skipped.
  EXPECT_TRUE(read.equals(tGUID()));
  read.readExternal(out, status);
  EXPECT_TRUE(read.equals(guid));
  EXPECT_EQ(0, status);
  EXPECT_EQ(-1, failed);
}

}  // namespace
