// The numbers of both programs' options, and what --refuse-allocation takes.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/optionNumbers.h"

namespace {

// The second argument is the largest number accepted, so the same text can pass or fail depending
// on the caller's limit.
TEST(OptionNumbers, DecimalOrHexAndNothingElse) {
  uint64_t unsignedValue = 0;
  EXPECT_TRUE(nQVCommon::parseUnsigned("0x1100C000", UINT32_MAX, unsignedValue));
  EXPECT_EQ(unsignedValue, 0x1100C000u);
  EXPECT_TRUE(nQVCommon::parseUnsigned("18446744073709551615", UINT64_MAX, unsignedValue));
  EXPECT_EQ(unsignedValue, UINT64_MAX);
  EXPECT_TRUE(nQVCommon::parseUnsigned("0xFFFFFFFFFFFFFFFF", UINT64_MAX, unsignedValue));
  EXPECT_EQ(unsignedValue, UINT64_MAX);
  // 18446744073709551616 is 2^64, one more than the type holds. A limit of UINT64_MAX cannot
  // reject it after wrapping, so overflow has to be noticed during parsing.
  for (const char* bad :
       {"", "0x", "12a", "-3", "+3", "18446744073709551616", "0x10000000000000000",
        "99999999999999999999", "+", " 1", "1 ", "\t1", "\n1", "0x 1", "0x0x10", "0x-1", "0x+1"}) {
    EXPECT_FALSE(nQVCommon::parseUnsigned(bad, UINT64_MAX, unsignedValue)) << bad;
  }
  // One above UINT32_MAX: it fits 64 bits, so only the limit refuses it.
  EXPECT_FALSE(nQVCommon::parseUnsigned("4294967296", UINT32_MAX, unsignedValue));

  int64_t value = 0;
  EXPECT_TRUE(nQVCommon::parseSigned("-50204", INT32_MIN, INT32_MAX, value));
  EXPECT_EQ(value, -50204);
  // The magnitude here is 2^63, one more than INT64_MAX, so it cannot be read as a positive
  // int64_t and then negated.
  EXPECT_TRUE(nQVCommon::parseSigned("-9223372036854775808", INT64_MIN, INT64_MAX, value));
  EXPECT_EQ(value, INT64_MIN);
  EXPECT_TRUE(nQVCommon::parseSigned("+0x7FFFFFFFFFFFFFFF", INT64_MIN, INT64_MAX, value));
  EXPECT_EQ(value, INT64_MAX);
  for (const char* bad : {"-", "+", "-0x", "9223372036854775808", "-9223372036854775809", "--1"}) {
    EXPECT_FALSE(nQVCommon::parseSigned(bad, INT64_MIN, INT64_MAX, value)) << bad;
  }
}

TEST(OptionNumbers, RefusalIsAnySixtyFourBitCount) {
  // Starts at 1 so that a "0" accepted without being stored would show.
  uint64_t number = 1;
  EXPECT_TRUE(nQVCommon::parseRefusal("0", number));
  EXPECT_EQ(number, nQVCommon::kNoRefusal);
  EXPECT_TRUE(nQVCommon::parseRefusal("0xFFFFFFFFFFFFFFFF", number));
  EXPECT_EQ(number, UINT64_MAX);
  for (const char* bad : {"", "-1", "18446744073709551616", "x"}) {
    EXPECT_FALSE(nQVCommon::parseRefusal(bad, number)) << bad;
  }
}

}  // namespace
