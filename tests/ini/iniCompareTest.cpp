/*
 * Checks two ways of comparing names: one ignores outer white space and ASCII case and accepts
 * null, the other takes the bytes as they are. The first is driven by a table of string pairs,
 * each run as a test case. The second needs an item, since the key functions take the address of
 * an item pointer where a second string might be expected. Results are checked as exact values,
 * -1, 0 or 1.
 */
#include "ini/iniCompare.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::tHeapCheckedTest;

class tIniCompareTest : public tHeapCheckedTest {};

struct tCompareCase {
  const char* name;
  const char* a;
  const char* b;
  int32_t result;
};
// Case names keep the discovered test names stable.
void PrintTo(const tCompareCase& c, std::ostream* out) { *out << c.name; }

class tIniCompareNoCaseTest : public ::testing::TestWithParam<tCompareCase> {};

TEST_P(tIniCompareNoCaseTest, comparesAsTheRulesSay) {
  const tCompareCase& c = GetParam();
  EXPECT_EQ(iniCompareNoCase(c.a, c.b), c.result)
      << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
}

// Letters fold to upper case: '[' (0x5B) ranks above 'A' (0x41), though it would rank below 'a'
// (0x61). In innerWhiteSpace the third bytes decide, 'B' against a space, which gives 1.
INSTANTIATE_TEST_SUITE_P(ini, tIniCompareNoCaseTest,
                         ::testing::Values(tCompareCase{"outerWhiteSpace", "  abc", "ABC  ", 0},
                                           tCompareCase{"longerWithText", "ab", "ab c", -1},
                                           tCompareCase{"innerWhiteSpace", "a b", "a  b", 1},
                                           tCompareCase{"bothNull", nullptr, nullptr, 0},
                                           tCompareCase{"nullFirst", nullptr, "", -1},
                                           tCompareCase{"nullSecond", "", nullptr, 1},
                                           tCompareCase{"bothEmpty", "", "", 0},
                                           tCompareCase{"emptyAndWhite", "", "   ", 0},
                                           tCompareCase{"trailingOnFirst", "ab \t", "AB", 0},
                                           tCompareCase{"longerFirst", "abc", "ab", 1},
                                           tCompareCase{"lowerFirst", "a", "b", -1},
                                           tCompareCase{"foldedBeforeComparing", "[", "a", 1},
                                           tCompareCase{"onlyAsciiFolds", "\xE9", "\xC9", 1},
                                           tCompareCase{"unsignedBytes", "\x80", "a", 1}));

TEST_F(tIniCompareTest, exactKeyComparisonIsByteByByteUnsigned) {
  tIniItem* item = iniCreateItem("Key", "v", 0);
  ASSERT_NE(item, nullptr);
  const void* slot = &item;
  EXPECT_EQ(iniCompareKeyExact("Key", slot), 0);
  EXPECT_EQ(iniCompareKeyExact("key", slot), 1);
  EXPECT_EQ(iniCompareKeyExact("Ke", slot), -1);
  EXPECT_EQ(iniCompareKeyExact("Key ", slot), 1);
  // 0x80 counts as 128, above 'e' (101); read as a signed char it would be negative and the result
  // would turn to -1.
  EXPECT_EQ(iniCompareKeyExact("K\x80", slot), 1);
  EXPECT_EQ(iniCompareKeyNoCase(" KEY ", slot), 0);
  iniDisposeItem(item);
}

}  // namespace
