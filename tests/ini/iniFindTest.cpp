#include "ini/iniFind.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::parseText;
using nQVTest::tDocumentTest;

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
  EXPECT_EQ(iniFindSection(document.get(), nullptr), nullptr);
}

}  // namespace
