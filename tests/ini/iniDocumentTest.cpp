/*
 * Tests how documents, sections and items are created and disposed of, with memory available and
 * with it refused. A refusal test resets the heap's counters, names the allocation to refuse and
 * then creates, in that order, because the number counts from the reset. Creation must then answer
 * null.
 */
#include "ini/iniDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "ini/internal/iniHeapSeam.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::makeDocument;
using nQVTest::tDocumentPtr;
using nQVTest::tHeapCheckedTest;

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
  // ASSERT stops at the first byte that is not zero, where EXPECT could report up to 256 failures.
  for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(document->scratch->buffer[i], 0) << i;
}

TEST_F(tIniDocumentTest, creationThatRunsOutOfMemoryKeepsNothing) {
  iniHeapResetCounters();
  // A complete creation runs first to learn how many allocations it takes; the loop then refuses
  // each of them in turn.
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
    // Without this second reset the item's allocations would be numbered on from the section's,
    // and the refusal would not fall on the intended one.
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
  // The value is trimmed to "v " with its quotes, then loses the quotes; the space inside them
  // stays, leaving v and one space.
  tIniItem* item = iniCreateItem("  tag ", "  \"v \"  ", 2);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->tag, "tag");
  EXPECT_STREQ(item->value, "v ");
  EXPECT_EQ(item->quote, '"');
  EXPECT_EQ(item->line, -1);
  ASSERT_EQ(recordListAppend(section->items, &item), 1);
  tRecordList* sections = recordListCreate();
  // The list takes the address of the pointer to store. The 1 means success, not a position, as
  // the second append below also gives 1.
  ASSERT_EQ(recordListAppend(sections, &section), 1);
  // A null reference in a list is skipped by disposal.
  ASSERT_EQ(recordListAppend(sections, nullptr), 1);
  iniDisposeSectionList(sections);
  iniDisposeSectionList(nullptr);
  iniDisposeItemList(nullptr);
  iniDisposeDocument(nullptr);
}

}  // namespace
