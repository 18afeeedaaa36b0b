// The index of names and tags against the plain scan it stands in for:
// random documents and random sequences of operations, with a fixed seed.
#include "ini/internal/iniIndex.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "ini/iniChar.h"
#include "ini/internal/iniFindIndexed.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::describeAll;
using nQVTest::makeDocument;
using nQVTest::parseText;
using nQVTest::tDocumentPtr;
using nQVTest::tDocumentTest;
using nQVTest::tHeapCheckedTest;

// Names drawn from few letters in both cases, with white space inside and
// around, so that many of them compare equal one way and not the other.
std::string randomName(std::mt19937& random) {
  static const char letters[] = {'a', 'A', 'b', 'B', ' ', '\t', 'c'};
  std::string name;
  const int length = static_cast<int>(random() % 5);
  for (int i = 0; i < length; ++i) name += letters[random() % sizeof letters];
  return name;
}

class tIniIndexTest : public tDocumentTest {
 protected:
  void TearDown() override {
    iniIndexRelease(&sections);
    iniIndexRelease(&items);
    tDocumentTest::TearDown();
  }
  // The section at a position, and its position, for messages.
  int32_t positionOf(const tIniSection* section) const {
    for (int32_t p = 1; p <= recordListCount(document->sections); ++p)
      if (iniSectionAt(document->sections, p) == section) return p;
    return 0;
  }
  tIniIndex sections = {};
  tIniIndex items = {};
};

// The hash takes a name a word at a time and the rest apart: at every
// length across those pieces, spellings that compare equal without case
// (and with white space around them) hash alike, and a name that differs in
// any one character hashes apart.
TEST(tIniIndexHash, equalNamesHashAlikeAndEveryCharacterCounts) {
  const std::string letters = "SlotChassisAddressInfo1";
  for (size_t length = 1; length <= 13; ++length) {
    const std::string name = letters.substr(0, length);
    SCOPED_TRACE(name);
    std::string upper = name;
    std::string lower = name;
    for (char& c : upper) c = static_cast<char>(iniToUpper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const uint32_t hash = iniIndexHashTrimmed(name.data(), name.size());
    EXPECT_EQ(iniIndexHash(name.c_str()), hash);
    EXPECT_EQ(iniIndexHash(upper.c_str()), hash);
    EXPECT_EQ(iniIndexHash((" \t" + lower + " ").c_str()), hash);
    for (size_t at = 0; at < length; ++at) {
      std::string other = name;
      other[at] = other[at] == 'x' ? 'y' : 'x';
      EXPECT_NE(iniIndexHash(other.c_str()), hash) << other;
    }
    EXPECT_NE(iniIndexHash((name + "x").c_str()), hash);
  }
}

TEST_F(tIniIndexTest, findsWhatTheScanFindsThroughEveryOperation) {
  std::mt19937 random(7730);
  int32_t hits = 0;
  for (int step = 0; step < 20000; ++step) {
    const unsigned operation = random() % 10;
    SCOPED_TRACE("step " + std::to_string(step));
    if (operation < 2) {
      // Sections of one name may repeat: the first of them must win.
      tIniSection* section = iniCreateSection(randomName(random).c_str());
      ASSERT_NE(section, nullptr);
      ASSERT_EQ(recordListAppend(document->sections, &section), 1);
      ASSERT_EQ(iniIndexAdd(&sections, nullptr, section), 1);
    } else if (operation < 5 && recordListCount(document->sections) > 0) {
      tIniSection* section =
          iniSectionAt(document->sections,
                       1 + static_cast<int32_t>(random() % recordListCount(document->sections)));
      const std::string tag = randomName(random);
      tIniItem* item = iniCreateItem(tag.c_str(), "v", document->flags);
      ASSERT_NE(item, nullptr);
      ASSERT_EQ(recordListAppend(section->items, &item), 1);
      ASSERT_EQ(iniIndexAdd(&items, section, item), 1);
    } else if (operation < 6) {
      // The setting may change at any time; the lookups follow it.
      document->caseSensitive = static_cast<int32_t>(random() % 2);
    } else if (operation < 8) {
      const std::string name = randomName(random);
      tIniSection* const cached = document->currentSection;
      tIniSection* const scanned = iniFindSection(document.get(), name.c_str());
      tIniSection* const afterScan = document->currentSection;
      document->currentSection = cached;
      tIniSection* const indexed = iniFindSectionIndexed(document.get(), name.c_str(), &sections,
                                                         iniIndexHash(name.c_str()));
      EXPECT_EQ(positionOf(indexed), positionOf(scanned)) << "[" << name << "]";
      EXPECT_EQ(document->currentSection, afterScan);
      if (scanned) ++hits;
    } else if (recordListCount(document->sections) > 0) {
      const tIniSection* section =
          iniSectionAt(document->sections,
                       1 + static_cast<int32_t>(random() % recordListCount(document->sections)));
      const std::string tag = randomName(random);
      const int32_t caseSensitive = static_cast<int32_t>(random() % 2);
      const tIniItem* scanned = iniFindItem(section, caseSensitive, tag.c_str());
      EXPECT_EQ(iniFindItemIndexed(section, caseSensitive, tag.c_str(), &items,
                                   iniIndexHash(tag.c_str())),
                scanned)
          << "[" << tag << "]";
      if (scanned) ++hits;
    }
  }
  // The sequence did find things, through several growths of both tables.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(sections.capacity, 1024u);
  EXPECT_GT(items.capacity, 1024u);
}

TEST_F(tIniIndexTest, aRefusedGrowthReleasesTheIndex) {
  tIniSection* section = iniCreateSection("S");
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(recordListAppend(document->sections, &section), 1);
  iniHeapResetCounters();
  iniHeapRefuse(1);
  EXPECT_EQ(iniIndexAdd(&sections, nullptr, section), 0);
  iniHeapResetCounters();
  EXPECT_EQ(sections.entries, nullptr);
  EXPECT_EQ(iniIndexFind(&sections, nullptr, "S", 0), nullptr);
}

// Two names whose hashes are equal (found by search): the index meets the
// other one's entry on its probe and must compare the names to pass it. In
// a load with enough sections to be indexed, each keeps its own items.
TEST_F(tIniIndexTest, namesWithTheSameHashAreToldApartByTheirText) {
  const char* const first = "Slot101392";
  const char* const second = "slot374934";
  ASSERT_EQ(iniIndexHash(first), iniIndexHash(second));
  std::string text;
  for (int n = 1; n <= iniIndexFromCount + 1; ++n) text += "[S" + std::to_string(n) + "]\n";
  text += "[Slot101392]\na=1\n[slot374934]\nb=2\n[SLOT101392]\nc=3\n[SLOT374934]\na=4\n";
  tDocumentPtr loaded = makeDocument();
  ASSERT_EQ(parseText(loaded.get(), text), 0);
  const std::string described = describeAll(loaded.get());
  EXPECT_NE(described.find("[Slot101392]@14\na=1@11\nc=3@15\n[slot374934]@16\nb=2@13\na=4@17\n"),
            std::string::npos)
      << described;

  tIniSection* a = iniCreateSection(first);
  tIniSection* b = iniCreateSection(second);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(recordListAppend(document->sections, &a), 1);
  ASSERT_EQ(recordListAppend(document->sections, &b), 1);
  ASSERT_EQ(iniIndexAdd(&sections, nullptr, a), 1);
  ASSERT_EQ(iniIndexAdd(&sections, nullptr, b), 1);
  EXPECT_EQ(iniIndexFind(&sections, nullptr, "SLOT374934", 0), b);
  EXPECT_EQ(iniIndexFind(&sections, nullptr, "SLOT101392", 0), a);
  EXPECT_EQ(iniIndexFind(&sections, nullptr, second, 1), b);
  EXPECT_EQ(iniIndexFind(&sections, nullptr, "SLOT374934", 1), nullptr);
}

// A random document of many sections and items, so that lists outgrow the
// size from which the loader indexes them; repeated and case-changed
// headers and tags make merging look records up.
std::string randomDocument(std::mt19937& random) {
  std::string text;
  const int lines = 40 + static_cast<int>(random() % 160);
  for (int line = 0; line < lines; ++line) {
    const unsigned kind = random() % 10;
    const std::string n = std::to_string(random() % 24);
    if (kind < 2) {
      text += "[" + std::string(random() % 2 ? "Sec" : " sEC") + n + "]\n";
    } else if (kind < 9) {
      text += (random() % 2 ? "Key" : "kEY ") + n + (random() % 4 ? "" : " Line1") + " = v" +
              std::to_string(line) + "\n";
    } else {
      text += random() % 2 ? "; note\n" : "bad line\n";
    }
  }
  return text;
}

class tIniLoadIndexTest : public tHeapCheckedTest {};

// Every allocation of the index may be refused: the load then goes on with
// plain scans and must give the very document it gives with the index. Any
// other refusal ends the load with -12 and keeps nothing.
TEST_F(tIniLoadIndexTest, aLoadWithoutItsIndexGivesTheSameDocument) {
  std::mt19937 random(1009);
  int32_t fallbacks = 0;
  for (int round = 0; round < 12; ++round) {
    const std::string text = randomDocument(random);
    for (int32_t caseSensitive = 0; caseSensitive <= 1; ++caseSensitive) {
      SCOPED_TRACE("round " + std::to_string(round) + " caseSensitive " +
                   std::to_string(caseSensitive));
      tDocumentPtr expected = makeDocument();
      expected->caseSensitive = caseSensitive;
      iniHeapResetCounters();
      ASSERT_EQ(parseText(expected.get(), text), 0);
      const uint64_t allocations = iniHeapAllocationCount();
      const std::string wanted = describeAll(expected.get());
      for (uint64_t refused = 1; refused <= allocations; ++refused) {
        const int64_t liveBefore = iniHeapLiveBlocks();
        {
          tDocumentPtr document = makeDocument();
          document->caseSensitive = caseSensitive;
          iniHeapResetCounters();
          iniHeapRefuse(refused);
          const int32_t result = parseText(document.get(), text);
          iniHeapResetCounters();
          if (result == 0) {
            ++fallbacks;
            EXPECT_EQ(describeAll(document.get()), wanted) << "allocation " << refused;
          } else {
            EXPECT_EQ(result, -12) << "allocation " << refused;
          }
        }
        ASSERT_EQ(iniHeapLiveBlocks(), liveBefore) << "allocation " << refused;
      }
    }
  }
  // The documents were large enough to be indexed.
  EXPECT_GT(fallbacks, 24);
}

}  // namespace
