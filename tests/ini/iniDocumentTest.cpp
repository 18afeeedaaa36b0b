#include "ini/iniDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ini/iniHeap.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nIniTest::describe;
using nIniTest::makeDocument;
using nIniTest::parseText;
using nIniTest::tDocumentPtr;
using nIniTest::tDocumentTest;
using nIniTest::tHeapCheckedTest;

class tIniDocumentTest : public tHeapCheckedTest {};

TEST_F(tIniDocumentTest, newDocumentHasTheDefaultSettings) {
  tDocumentPtr document = makeDocument();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->mergeDuplicateSections, 1);
  EXPECT_EQ(document->caseSensitive, 0);
  EXPECT_EQ(document->lastItemLine, -1);
  EXPECT_EQ(document->flags, 2u);
  EXPECT_EQ(document->firstBadLine, -1);
  EXPECT_STREQ(document->path, "");
  EXPECT_EQ(document->lastWriteTime, 0u);
  EXPECT_EQ(document->currentSection, nullptr);
  EXPECT_EQ(recordListCount(document->sections), 0);
  EXPECT_EQ(iniFindSection(document.get(), "any"), nullptr);
  ASSERT_NE(document->scratch, nullptr);
  EXPECT_EQ(document->scratch->capacity, 256u);
  for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(document->scratch->buffer[i], 0) << i;
}

TEST_F(tIniDocumentTest, creationThatRunsOutOfMemoryKeepsNothing) {
  iniHeapResetCounters();
  iniDisposeDocument(iniCreateDocument());
  const uint64_t allocations = iniHeapAllocationCount();
  ASSERT_GT(allocations, 0u);
  for (uint64_t refused = 1; refused <= allocations; ++refused) {
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(iniCreateDocument(), nullptr) << refused;
  }
}

TEST_F(tIniDocumentTest, sectionAndItemCreationThatRunsOutOfMemoryKeepsNothing) {
  for (uint64_t refused = 1; refused <= 3; ++refused) {
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(iniCreateSection(" S "), nullptr) << refused;
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(iniCreateItem("t", "v", 2), nullptr) << refused;
  }
}

TEST_F(tIniDocumentTest, sectionsAndItemsAreCreatedTrimmedWithoutALine) {
  tIniSection* section = iniCreateSection(" \t Name  x \r\n");
  ASSERT_NE(section, nullptr);
  EXPECT_STREQ(section->name, "Name  x");
  EXPECT_EQ(section->line, -1);
  EXPECT_EQ(recordListCount(section->items), 0);
  tIniItem* item = iniCreateItem("  tag ", "  \"v \"  ", 2);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->tag, "tag");
  EXPECT_STREQ(item->value, "v ");
  EXPECT_EQ(item->quote, '"');
  EXPECT_EQ(item->line, -1);
  ASSERT_EQ(recordListAppend(section->items, &item), 1);
  tRecordList* sections = recordListCreate();
  ASSERT_EQ(recordListAppend(sections, &section), 1);
  // A null reference in a list is skipped by disposal.
  ASSERT_EQ(recordListAppend(sections, nullptr), 1);
  iniDisposeSectionList(sections);
  iniDisposeSectionList(nullptr);
  iniDisposeItemList(nullptr);
  iniDisposeDocument(nullptr);
}

TEST_F(tIniDocumentTest, trimCopyDropsEveryCLocaleWhiteSpaceCharacterAtBothEnds) {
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

TEST_F(tIniDocumentTest, exactKeyComparisonIsByteByByteUnsigned) {
  tIniItem* item = iniCreateItem("Key", "v", 0);
  ASSERT_NE(item, nullptr);
  const void* slot = &item;
  EXPECT_EQ(iniCompareKeyExact("Key", slot), 0);
  EXPECT_EQ(iniCompareKeyExact("key", slot), 1);
  EXPECT_EQ(iniCompareKeyExact("Ke", slot), -1);
  EXPECT_EQ(iniCompareKeyExact("Key ", slot), 1);
  EXPECT_EQ(iniCompareKeyExact("K\x80", slot), 1);
  EXPECT_EQ(iniCompareKeyNoCase(" KEY ", slot), 0);
  iniDisposeItem(item);
}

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

// A document with sections built through the loader, so that each test
// starts from what a file gives.
class tIniLookupTest : public tDocumentTest {
 protected:
  tIniSection* section(int32_t position) const {
    return iniSectionAt(document->sections, position);
  }
};

TEST_F(tIniLookupTest, sectionNamesMatchWithoutCaseUnlessCaseSensitive) {
  ASSERT_EQ(parseText(document.get(), "[Alpha]\n[Beta]\n"), 0);
  EXPECT_EQ(iniFindSection(document.get(), "alpha "), section(1));
  EXPECT_EQ(iniFindSection(document.get(), " BETA"), section(2));
  document->caseSensitive = 1;
  document->currentSection = nullptr;
  EXPECT_EQ(iniFindSection(document.get(), "alpha "), nullptr);
  EXPECT_EQ(iniFindSection(document.get(), "Alpha "), nullptr);
  EXPECT_EQ(iniFindSection(document.get(), "Alpha"), section(1));
}

TEST_F(tIniLookupTest, theLastSectionFoundIsTriedBeforeTheList) {
  document->mergeDuplicateSections = 0;
  ASSERT_EQ(parseText(document.get(), "[A]\n[a]\n[B]\n"), 0);
  EXPECT_EQ(iniFindSection(document.get(), "a"), section(1));
  EXPECT_EQ(document->currentSection, section(1));
  // With the second 'a' cached, it answers before the list's first match.
  document->currentSection = section(2);
  EXPECT_EQ(iniFindSection(document.get(), "A"), section(2));
  // A failed lookup leaves the cache alone; a found one replaces it.
  EXPECT_EQ(iniFindSection(document.get(), "C"), nullptr);
  EXPECT_EQ(document->currentSection, section(2));
  EXPECT_EQ(iniFindSection(document.get(), "b"), section(3));
  EXPECT_EQ(document->currentSection, section(3));
}

TEST_F(tIniLookupTest, theCachedSectionIsComparedByteByByteWhenCaseSensitive) {
  ASSERT_EQ(parseText(document.get(), "[A]\n[a]\n"), 0);  // merged into one with case folding
  ASSERT_EQ(recordListCount(document->sections), 1);
  document->caseSensitive = 1;
  document->currentSection = section(1);
  EXPECT_EQ(iniFindSection(document.get(), "a"), nullptr);
  EXPECT_EQ(iniFindSection(document.get(), "A"), section(1));
}

TEST_F(tIniLookupTest, itemLookupGivesTheFirstMatchInFileOrder) {
  document->mergeDuplicateSections = 0;
  ASSERT_EQ(parseText(document.get(), "[S]\nKey=1\nkey=2\nOther=3\n"), 0);
  const tIniSection* s = section(1);
  EXPECT_STREQ(iniFindItem(s, 0, "KEY")->value, "1");
  EXPECT_STREQ(iniFindItem(s, 1, "key")->value, "2");
  EXPECT_EQ(iniFindItem(s, 1, "KEY"), nullptr);
  EXPECT_STREQ(iniFindItem(s, 0, " other ")->value, "3");
  EXPECT_EQ(iniFindItem(s, 0, "missing"), nullptr);
  EXPECT_EQ(iniFindItem(nullptr, 0, "Key"), nullptr);
  EXPECT_EQ(iniFindSection(nullptr, "S"), nullptr);
  EXPECT_EQ(iniFindSection(document.get(), nullptr), nullptr);
}

}  // namespace
