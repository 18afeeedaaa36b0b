/*
 * Checks how continuation tags such as "Desc Line1" and "Desc Line2" are recognised and how the
 * items that carry them become one item. The checks climb in three layers: reading a single tag,
 * finding or merging one run in a section, and merging a whole document. Sections are built
 * directly in a document by a fixture helper, without parsing text, and outcomes are compared as
 * the text that describe() gives, where "@n" is the line number of a section or item. The later
 * tests refuse chosen allocations and count live heap blocks, so they depend on the shared
 * counters of the heap seam.
 */
#include "ini/iniMerge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ini/internal/iniHeapSeam.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::describe;
using nQVTest::makeDocument;
using nQVTest::tDocumentPtr;
using nQVTest::tDocumentTest;
using nQVTest::tHeapCheckedTest;

// One tag and what reading it should give. When isContinuation is 0, number and baseTag are not
// compared, so those rows just hold 0 and "".
struct tSuffixCase {
  const char* name;
  const char* tag;
  int32_t isContinuation;
  int32_t number;
  const char* baseTag;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const tSuffixCase& c, std::ostream* out) { *out << c.name; }

class tIniParseLineSuffixTest : public ::testing::TestWithParam<tSuffixCase> {};

TEST_P(tIniParseLineSuffixTest, recognisesContinuationTags) {
  const tSuffixCase& c = GetParam();
  // The outputs start at values that no row expects, so a write to them can be told from no write
  // at all.
  int32_t isContinuation = -1;
  int32_t number = -7;
  char baseTag[iniBaseTagSize] = "untouched";
  const int32_t length =
      iniParseLineSuffix(c.tag, &isContinuation, &number, baseTag, sizeof baseTag);
  EXPECT_EQ(isContinuation, c.isContinuation);
  if (c.isContinuation) {
    EXPECT_EQ(number, c.number);
    EXPECT_STREQ(baseTag, c.baseTag);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.baseTag)));
  } else {
    // For a refused tag just the flag is written: number and baseTag keep their starting values,
    // and the returned length is -1.
    EXPECT_EQ(number, -7);
    EXPECT_STREQ(baseTag, "untouched");
    EXPECT_EQ(length, -1);
  }
}

// The first " Line" in the tag decides, and digits alone must follow it to the end. In "Long Line
// Line1" the first marker is followed by " Line1", so the tag is refused although its end looks
// right. In "A  Line1" the marker takes one of the two spaces and the other stays in the base tag
// "A ". The number must fit an int32_t: 2147483647 is accepted, 2147483648 is not.
INSTANTIATE_TEST_SUITE_P(
    ini, tIniParseLineSuffixTest,
    ::testing::Values(tSuffixCase{"first", "Desc Line1", 1, 1, "Desc"},
                      tSuffixCase{"later", "Desc Line12", 1, 12, "Desc"},
                      tSuffixCase{"leadingZeros", "A Line01", 1, 1, "A"},
                      tSuffixCase{"zero", "A Line0", 1, 0, "A"},
                      tSuffixCase{"largest", "A Line2147483647", 1, 2147483647, "A"},
                      tSuffixCase{"manyZeros", "A Line0000000000002", 1, 2, "A"},
                      tSuffixCase{"whiteSpaceBeforeKept", "A  Line1", 1, 1, "A "},
                      tSuffixCase{"firstMarkerCounts", "Long Line Line1", 0, 0, ""},
                      tSuffixCase{"tooLarge", "A Line2147483648", 0, 0, ""},
                      tSuffixCase{"noSpace", "ALine1", 0, 0, ""},
                      tSuffixCase{"lowerCase", "A line1", 0, 0, ""},
                      tSuffixCase{"trailingLetter", "A Line1x", 0, 0, ""},
                      tSuffixCase{"spaceBeforeDigits", "A Line 1", 0, 0, ""},
                      tSuffixCase{"noDigits", "A Line", 0, 0, ""},
                      tSuffixCase{"twoMarkers", "A Line1 Line2", 0, 0, ""},
                      tSuffixCase{"signedNumber", "A Line-1", 0, 0, ""},
                      tSuffixCase{"plain", "Desc", 0, 0, ""}));

TEST(tIniParseLineSuffixOutputsTest, outputsAreOptionalAndALongBaseTagIsCutToTheBuffer) {
  // With every output left out the call still returns the length of the base tag, here 1 for "A".
  EXPECT_EQ(iniParseLineSuffix("A Line3", nullptr, nullptr, nullptr, 0), 1);
  const std::string base(300, 'b');
  char buffer[iniBaseTagSize + 1];
  // The buffer is one byte larger than the size passed on, and the '#' in that last byte must
  // survive. The result is the full length of 300, not the length after the cut, so a caller can
  // notice that the text was shortened.
  std::memset(buffer, '#', sizeof buffer);
  int32_t isContinuation = 0;
  EXPECT_EQ(iniParseLineSuffix((base + " Line1").c_str(), &isContinuation, nullptr, buffer,
                               iniBaseTagSize),
            300);
  EXPECT_EQ(isContinuation, 1);
  EXPECT_EQ(std::string(buffer), std::string(iniBaseTagSize - 1, 'b'));
  EXPECT_EQ(buffer[iniBaseTagSize], '#');
}

// One section with the given items, in a document of its own.
class tIniMergeTest : public tDocumentTest {
 protected:
  // Appends a section "S" to the current document and returns it for tests that address a run by
  // position. Calling it twice on one document would give two sections in the description.
  tIniSection* section(const std::vector<std::pair<std::string, std::string>>& items) {
    tIniSection* s = iniCreateSection("S");
    EXPECT_EQ(recordListAppend(document->sections, &s), 1);
    int32_t line = 1;
    for (const auto& tagAndValue : items) {
      tIniItem* item =
          iniCreateItem(tagAndValue.first.c_str(), tagAndValue.second.c_str(), document->flags);
      item->line = ++line;
      EXPECT_EQ(recordListAppend(s->items, &item), 1);
    }
    s->line = 1;
    return s;
  }
};

// The items of one section and their description after the merge. The header "[S]@1" is left out
// of expected because the test puts it in front.
struct tRunCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> items;
  std::string expected;
};
void PrintTo(const tRunCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class tIniMergeRunsTest : public tIniMergeTest, public ::testing::WithParamInterface<tRunCase> {};

TEST_P(tIniMergeRunsTest, joinsEveryRunIntoItsFirstItem) {
  section(GetParam().items);
  EXPECT_EQ(iniMergeContinuations(document.get()), 0);
  EXPECT_EQ(describe(document.get()), "[S]@1\n" + GetParam().expected);
}

// A run begins at a tag numbered 1 and takes in the continuation tags directly after it until
// another number 1 or an ordinary tag. Later numbers need not ascend: pieces 1, 3, 2 join as
// "xzy". Number 0 can continue a run but not begin one. A run of one piece is still renamed, from
// "Desc Line1" to "Desc".
INSTANTIATE_TEST_SUITE_P(
    ini, tIniMergeRunsTest,
    ::testing::Values(
        tRunCase{"threePieces",
                 {{"Desc Line1", "ab"}, {"Desc Line2", "cd"}, {"Desc Line3", "ef"}},
                 "Desc=abcdef@2\n"},
        tRunCase{"lonePiece", {{"Desc Line1", "ab"}}, "Desc=ab@2\n"},
        tRunCase{"loneLaterPiece", {{"Desc Line2", "ab"}}, "Desc Line2=ab@2\n"},
        tRunCase{"interrupted",
                 {{"Desc Line1", "a"}, {"Other", "o"}, {"Desc Line2", "b"}},
                 "Desc=a@2\nOther=o@3\nDesc Line2=b@4\n"},
        tRunCase{"baseTagsNotCompared", {{"A Line1", "x"}, {"B Line2", "y"}}, "A=xy@2\n"},
        tRunCase{"fileOrderNotNumberOrder",
                 {{"A Line1", "x"}, {"A Line3", "z"}, {"A Line2", "y"}},
                 "A=xzy@2\n"},
        tRunCase{"twoFirstsTwoRuns", {{"A Line1", "x"}, {"A Line1", "y"}}, "A=x@2\nA=y@3\n"},
        tRunCase{"leadingZerosBegin", {{"A Line01", "x"}, {"A Line0", "y"}}, "A=xy@2\n"},
        tRunCase{
            "zeroDoesNotBegin", {{"A Line0", "x"}, {"A Line2", "y"}}, "A Line0=x@2\nA Line2=y@3\n"},
        tRunCase{"runsAfterOthers",
                 {{"k", "v"},
                  {"A Line1", "x"},
                  {"A Line2", "y"},
                  {"m", "w"},
                  {"B Line1", "p"},
                  {"B Line5", "q"}},
                 "k=v@2\nA=xy@3\nm=w@5\nB=pq@6\n"},
        tRunCase{"emptyPieces", {{"A Line1", ""}, {"A Line2", "b"}, {"A Line3", ""}}, "A=b@2\n"},
        tRunCase{"whiteSpaceBeforeMarkerKept", {{"A \t Line1", "x"}}, "A \t=x@2\n"},
        tRunCase{"notContinuations",
                 {{"ALine1", "a"},
                  {"A line1", "b"},
                  {"A Line1x", "c"},
                  {"A Line 1", "d"},
                  {"A Line99999999999", "e"},
                  {"A Line1 Line2", "f"}},
                 "ALine1=a@2\nA line1=b@3\nA Line1x=c@4\nA Line 1=d@5\nA Line99999999999=e@6\nA "
                 "Line1 Line2=f@7\n"}));

TEST_F(tIniMergeTest, theFirstPieceKeepsItsLineAndQuote) {
  tIniSection* s = section({{"A Line1", "\"abc \""}, {"A Line2", "def"}});
  // Item positions count from 1. The quote must be there before the merge, or q=34 afterwards
  // would not show that it was kept from the head.
  ASSERT_EQ(iniItemAt(s->items, 1)->quote, '"');
  EXPECT_EQ(iniMergeContinuations(document.get()), 0);
  EXPECT_EQ(describe(document.get()), "[S]@1\nA=abc def@2 q=34\n");
}

TEST_F(tIniMergeTest, aBaseTagLongerThan255CharactersStaysWhole) {
  // Unlike iniParseLineSuffix, which cuts the base tag to the caller's buffer, the merge has to
  // keep all 300 characters.
  const std::string base(300, 'b');
  section({{base + " Line1", "x"}, {base + " Line2", "y"}});
  EXPECT_EQ(iniMergeContinuations(document.get()), 0);
  EXPECT_EQ(describe(document.get()), "[S]@1\n" + base + "=xy@2\n");
}

// A run merged where the caller says: the head's base tag is the text before
// its first " Line" whether or not the head is a continuation tag.
TEST_F(tIniMergeTest, aHeadThatIsNoContinuationTagGivesTheTextBeforeItsMarker) {
  // "Plain" and "ALine1" contain no " Line" with its leading space, so the whole tag stays as the
  // name.
  const struct {
    const char* head;
    const char* joined;
  } cases[] = {{"A Line1x", "[S]@1\nA=xy@2\n"},      {"A Line", "[S]@1\nA=xy@2\n"},
               {"A Line1 Line2", "[S]@1\nA=xy@2\n"}, {"A Line 1", "[S]@1\nA=xy@2\n"},
               {"Plain", "[S]@1\nPlain=xy@2\n"},     {"ALine1", "[S]@1\nALine1=xy@2\n"}};
  for (const auto& c : cases) {
    // Each case needs a fresh document, since section() would otherwise add to the one already
    // merged.
    document = makeDocument();
    tIniSection* s = section({{c.head, "x"}, {"B Line2", "y"}});
    EXPECT_EQ(iniMergeContinuationRun(s, 1, 2), 0) << c.head;
    EXPECT_EQ(describe(document.get()), c.joined) << c.head;
  }
}

TEST_F(tIniMergeTest, aRunThatRunsOutOfMemoryIsLeftAsItWas) {
  tIniSection* s =
      section({{"A Line1", "x"}, {"A Line2", "y"}, {"B Line1", "p"}, {"B Line2", "q"}});
  // Each run costs two allocations: the joined value and the base tag.
  for (uint64_t refused = 1; refused <= 2; ++refused) {
    // The refused allocation is counted from this reset, so it falls within the merge and not in
    // the building of the section. Whichever of the two fails, neither tags nor values may have
    // changed yet.
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(iniMergeContinuationRun(s, 1, 2), -12) << refused;
    EXPECT_EQ(describe(document.get()),
              "[S]@1\nA Line1=x@2\nA Line2=y@3\nB Line1=p@4\nB Line2=q@5\n")
        << refused;
  }
  // The second run fails: the first stays merged.
  iniHeapResetCounters();
  // The first run uses allocations 1 and 2, so the third is the first one of the second run.
  iniHeapRefuse(3);
  EXPECT_EQ(iniMergeContinuations(document.get()), -12);
  EXPECT_EQ(describe(document.get()), "[S]@1\nA=xy@2\nB Line1=p@4\nB Line2=q@5\n");
}

TEST_F(tIniMergeTest, runsAreFoundFromTheStartPosition) {
  tIniSection* s =
      section({{"A Line1", "x"}, {"A Line2", "y"}, {"k", "v"}, {"B Line1", "p"}, {"B Line3", "q"}});
  int32_t first = 0;
  int32_t last = 0;
  EXPECT_EQ(iniFindContinuationRun(s, 1, &first, &last), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  // Position 2 holds "A Line2", which cannot begin a run, so the search passes it and "k" and
  // stops at "B Line1" in position 4.
  EXPECT_EQ(iniFindContinuationRun(s, 2, &first, &last), 1);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
  // Cleared so that the 4 and 5 of the previous search cannot be taken for a result. Position 6 is
  // one past the five items.
  first = last = 0;
  EXPECT_EQ(iniFindContinuationRun(s, 6, &first, &last), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(iniFindContinuationRun(nullptr, 1, &first, &last), 0);
}

TEST_F(tIniMergeTest, mergingNothingOrOutsideTheListIsRefused) {
  // A missing document is an error, while a document without sections is a success with nothing to
  // do.
  EXPECT_EQ(iniMergeContinuations(nullptr), -12);
  EXPECT_EQ(iniMergeContinuations(document.get()), 0);
  tIniSection* s = section({{"A Line1", "x"}, {"A Line2", "y"}});
  // With two items, the valid ranges satisfy 1 <= first <= last <= 2. Each of these calls breaks
  // that and must leave the section untouched.
  EXPECT_EQ(iniMergeContinuationRun(s, 1, 3), -12);
  EXPECT_EQ(iniMergeContinuationRun(s, 0, 1), -12);
  EXPECT_EQ(iniMergeContinuationRun(s, 2, 1), -12);
  EXPECT_EQ(iniMergeContinuationRun(s, 3, 3), -12);
  EXPECT_EQ(describe(document.get()), "[S]@1\nA Line1=x@2\nA Line2=y@3\n");
  // The bounds themselves: the last item, and the whole list.
  EXPECT_EQ(iniMergeContinuationRun(s, 2, 2), 0);
  // A range of one item joins nothing but still renames its head, from "A Line2" to "A".
  EXPECT_EQ(describe(document.get()), "[S]@1\nA Line1=x@2\nA=y@3\n");
  EXPECT_EQ(iniMergeContinuationRun(s, 1, 2), 0);
  EXPECT_EQ(describe(document.get()), "[S]@1\nA=xy@2\n");
}

// The items after a run move up behind its head in their order, and the
// pieces go: a long run among others, every item where it belongs.
TEST_F(tIniMergeTest, theItemsAroundALongRunKeepTheirOrder) {
  std::vector<std::pair<std::string, std::string>> items = {{"before", "b"}};
  std::string joined;
  for (int n = 1; n <= 300; ++n) {
    // The last digit of each number serves as the value, so a lost or misplaced piece shows up in
    // the joined text.
    items.push_back({"Long Line" + std::to_string(n), std::to_string(n % 10)});
    joined += std::to_string(n % 10);
  }
  items.push_back({"after", "a"});
  items.push_back({"X Line1", "p"});
  items.push_back({"X Line2", "q"});
  items.push_back({"last", "z"});
  // Taken before the section is built, so the document's own blocks drop out of the difference.
  // What remains is 4 + 5 * 3 = 19 blocks, whatever the number of pieces merged.
  const int64_t liveBefore = iniHeapLiveBlocks();
  section(items);
  EXPECT_EQ(iniMergeContinuations(document.get()), 0);
  EXPECT_EQ(describe(document.get()),
            "[S]@1\nbefore=b@2\nLong=" + joined + "@3\nafter=a@303\nX=pq@304\nlast=z@306\n");
  // The document holds the section, its name, list and five items: the 299
  // pieces after the head were released with their texts.
  EXPECT_EQ(iniHeapLiveBlocks() - liveBefore, 4 + 5 * 3);
}

}  // namespace
