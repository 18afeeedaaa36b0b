/*
 * Checks how the INI library trims text and takes enclosing quotes off a value. Trimming is called
 * directly, while quote stripping is reached through iniCreateItem, so the stored value and the
 * recorded quote are tested together. Both fixtures count library blocks, so each copy and item
 * must be released within its test.
 */
#include "ini/internal/iniText.h"

#include <gtest/gtest.h>

#include <string>

#include "ini/internal/iniHeap.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::tHeapCheckedTest;

class tIniTextTest : public tHeapCheckedTest {};

// The byte 0xA0 stays, although some single-byte code pages use it as a space.
TEST_F(tIniTextTest, trimCopyDropsEveryCLocaleWhiteSpaceCharacterAtBothEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {{"   ", ""},
               {"", ""},
               {" \t\n\v\f\rab c\r\f\v\n\t ", "ab c"},
               {"x", "x"},
               {"\xA0x\xA0", "\xA0x\xA0"}};
  for (const auto& c : cases) {
    char* copy = iniTrimCopy(c.text);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, c.trimmed) << "'" << c.text << "'";
    iniHeapRelease(copy);
  }
}

// In flags, 2 asks for double quotes to be stripped and 4 for single ones. quote is the character
// that was removed, or 0 when the value stayed as it was.
struct tQuoteCase {
  const char* name;
  uint32_t flags;
  const char* value;
  const char* stripped;
  int32_t quote;
};
void PrintTo(const tQuoteCase& c, std::ostream* out) { *out << c.name; }

class tIniStripQuotesTest : public tHeapCheckedTest,
                            public ::testing::WithParamInterface<tQuoteCase> {};

TEST_P(tIniStripQuotesTest, removesOneEnclosingPairAsTheFlagsSay) {
  const tQuoteCase& c = GetParam();
  tIniItem* item = iniCreateItem("t", c.value, c.flags);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->value, c.stripped);
  EXPECT_EQ(item->quote, c.quote);
  iniDisposeItem(item);
}

// A pair needs two characters that match, so a lone quote stays as text. With 6, which is 2 + 4,
// only one pair goes: "'a'" inside double quotes loses the double ones and keeps the single ones.
INSTANTIATE_TEST_SUITE_P(
    ini, tIniStripQuotesTest,
    ::testing::Values(tQuoteCase{"twoDoubleQuotes", 2, "\"\"", "", '"'},
                      tQuoteCase{"oneDoubleQuote", 2, "\"", "\"", 0},
                      tQuoteCase{"spacesInsideKept", 2, "\" a \"", " a ", '"'},
                      tQuoteCase{"singleQuotesKeptByDefault", 2, "'a'", "'a'", 0},
                      tQuoteCase{"onlyTheOuterPair", 2, "\"a\"b\"", "a\"b", '"'},
                      tQuoteCase{"unbalanced", 2, "\"a", "\"a", 0},
                      tQuoteCase{"doubleTriedFirst", 6, "\"'a'\"", "'a'", '"'},
                      tQuoteCase{"singleQuotes", 6, "'a'", "a", '\''},
                      tQuoteCase{"doubleNotAsked", 4, "\"a\"", "\"a\"", 0},
                      tQuoteCase{"noFlags", 0, "\"a\"", "\"a\"", 0},
                      tQuoteCase{"mixedPair", 6, "'a\"", "'a\"", 0},
                      tQuoteCase{"twoSingleQuotes", 6, "''", "", '\''}));

}  // namespace
