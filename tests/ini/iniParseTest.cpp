/*
 * Checks the INI parser from the single line up to the whole document. Tables of cases first pin
 * how one line is classed, split and, when bad, given its reason; a small test fixes how line
 * buffers grow. The document tests then parse text from memory, mostly through parseText, and
 * compare the sections and items built, either as a one-string description or by looking them up.
 * Settings are put on the document before each parse, because the parse reads them and a load
 * leaves them as they are. Expected classes and error codes are often plain numbers, so a changed
 * constant shows up here as a failure.
 */
#include "ini/iniParse.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ini/internal/iniParser.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::describe;
using nQVTest::describeAll;
using nQVTest::makeDocument;
using nQVTest::memoryRead;
using nQVTest::parseText;
using nQVTest::tDocumentPtr;
using nQVTest::tDocumentTest;
using nQVTest::tHeapCheckedTest;
using nQVTest::tMemorySource;

// One line and what the parser must make of it. Parts that the class does not deliver are expected
// as empty strings: "=v" is bad, so even its "v" is not handed out.
struct tLineCase {
  const char* name;
  // Nonzero lets a colon separate tag and value as well as an equals sign.
  int32_t extended;
  const char* line;
  // 0 is a comment, 1 a section header, 2 an item, 3 a bad line and 4 an item whose value is
  // empty.
  int32_t lineClass;
  const char* sectionName;
  const char* tag;
  const char* value;
};
// GoogleTest finds this by argument lookup and shows the case's name in messages instead of
// dumping the struct's bytes.
void PrintTo(const tLineCase& c, std::ostream* out) { *out << c.name; }

class tIniParseLineTest : public ::testing::TestWithParam<tLineCase> {};

TEST_P(tIniParseLineTest, classifiesTheLineAndDeliversItsParts) {
  const tLineCase& c = GetParam();
  const std::string line = c.line;
  // Outputs as large as the line, marked so that a stray write shows.
  std::string name(line.size() + 1, '#'), tag(line.size() + 1, '#'), value(line.size() + 1, '#');
  // Starts each output as an empty string, so a part the parser leaves unwritten compares equal to
  // "". The extra character in each buffer makes this valid for the blank line too, and leaves
  // room for the terminator when a piece is as long as the line.
  name[0] = tag[0] = value[0] = '\0';
  EXPECT_EQ(iniParseLine(c.extended, line.c_str(), &name[0], &tag[0], &value[0]), c.lineClass);
  EXPECT_STREQ(name.c_str(), c.sectionName);
  EXPECT_STREQ(tag.c_str(), c.tag);
  EXPECT_STREQ(value.c_str(), c.value);

  // The split told the length finds the same pieces, and reads nothing
  // past the line: what follows it would change every class if it did.
  const std::string followed = line + "]=:x";
  tIniLineSpans spans = {};
  // The length stops at the end of the original line. For "[abc" the text in memory is "[abc]=:x",
  // so reading on would find a closing bracket and give class 1 instead of 3.
  const int32_t lineClass = iniSplitLineSpans(c.extended, followed.data(), line.size(), &spans);
  EXPECT_EQ(lineClass, c.lineClass);
  // Spans are offsets into the line, not copies, so the piece is cut from `line` and must end
  // inside it. In the row itemTrimmed the tag is offset 2, length 5 and the value offset 12,
  // length 7, with the white space outside both.
  auto piece = [&](const tIniLineSpan& span) {
    EXPECT_LE(span.offset + span.length, line.size());
    return line.substr(span.offset, span.length);
  };
  if (lineClass == iniLineSection) {
    EXPECT_EQ(piece(spans.name), c.sectionName);
  }
  // An empty value still needs a valid span: its length is 0, but its offset may not lie past the
  // end of the line.
  if (lineClass == iniLineItem || lineClass == iniLineEmptyValue) {
    EXPECT_EQ(piece(spans.tag), c.tag);
    EXPECT_EQ(piece(spans.value), c.value);
  }
}

// The first separator wins, so "k=a=b" has the value "a=b". In the extended syntax ":=" counts as
// one separator but "=:" does not, which leaves ":b" as the value of "a=:b". A line that opens
// with a bracket is never tried as an item: "[k=v" is bad, although it holds an equals sign. A
// header ends at its first closing bracket and what follows is ignored.
INSTANTIATE_TEST_SUITE_P(
    ini, tIniParseLineTest,
    ::testing::Values(
        tLineCase{"comment", 0, "; k=v", 0, "", "", ""},
        tLineCase{"indentedComment", 0, " \t; [x]", 0, "", "", ""},
        tLineCase{"item", 0, "k=v", 2, "", "k", "v"},
        tLineCase{"itemTrimmed", 0, "  a tag \t=  a value  ", 2, "", "a tag", "a value"},
        tLineCase{"noTrailingComment", 0, "k=v ; note", 2, "", "k", "v ; note"},
        tLineCase{"firstEqualsSeparates", 0, "k=a=b", 2, "", "k", "a=b"},
        tLineCase{"quotesStayForTheItem", 0, "k = \"v\"", 2, "", "k", "\"v\""},
        tLineCase{"tagMayHoldBrackets", 0, "a]b[=v", 2, "", "a]b[", "v"},
        tLineCase{"emptyValue", 0, "k=", 4, "", "k", ""},
        tLineCase{"whiteValue", 0, "k= \t ", 4, "", "k", ""},
        tLineCase{"emptyTag", 0, "=v", 3, "", "", ""},
        tLineCase{"whiteTag", 0, "  =v", 3, "", "", ""},
        tLineCase{"noSeparator", 0, "just words", 3, "", "", ""},
        tLineCase{"blank", 0, "", 3, "", "", ""}, tLineCase{"white", 0, " \t ", 3, "", "", ""},
        tLineCase{"colonIsNotASeparator", 0, "k: v", 3, "", "", ""},
        tLineCase{"colonBelongsToTheTag", 0, "k:=v", 2, "", "k:", "v"},
        tLineCase{"extendedColon", 1, "k: v", 2, "", "k", "v"},
        tLineCase{"extendedColonEquals", 1, "a:=b", 2, "", "a", "b"},
        tLineCase{"extendedEqualsColon", 1, "a=:b", 2, "", "a", ":b"},
        tLineCase{"extendedFirstOfEither", 1, "a=b:c", 2, "", "a", "b:c"},
        tLineCase{"extendedColonEqualsEmpty", 1, "a:=", 4, "", "a", ""},
        tLineCase{"extendedEmptyTag", 1, ":v", 3, "", "", ""},
        tLineCase{"section", 0, "[S]", 1, "S", "", ""},
        tLineCase{"sectionTrimmed", 0, "  [  My Section \t]  ", 1, "My Section", "", ""},
        tLineCase{"textAfterTheHeader", 0, "[S] k=v ; x", 1, "S", "", ""},
        tLineCase{"firstBracketCloses", 0, "[a]b]", 1, "a", "", ""},
        tLineCase{"headerMayHoldEquals", 0, "[a=b]", 1, "a=b", "", ""},
        tLineCase{"emptyHeader", 0, "[ ]", 3, "", "", ""},
        tLineCase{"unclosedHeader", 0, "[abc", 3, "", "", ""},
        tLineCase{"unclosedHeaderWithEquals", 0, "[k=v", 3, "", "", ""}));

// The split decides why a bad line is bad, in the same pass that classes it.
TEST(tIniSplitLineSpansTest, aBadLineCarriesItsReason) {
  const struct {
    const char* line;
    int32_t extended;
    int32_t reason;
  } cases[] = {{"", 0, iniBadLineBlank},
               {" \t ", 0, iniBadLineBlank},
               {"just words", 0, iniBadLineNoSeparator},
               {"k: v", 0, iniBadLineNoSeparator},
               {"=v", 0, iniBadLineEmptyTag},
               {"  =v", 0, iniBadLineEmptyTag},
               {":v", 1, iniBadLineEmptyTag},
               {" := v", 1, iniBadLineEmptyTag},
               {"[ ]", 0, iniBadLineEmptyHeader},
               {"[]x]", 0, iniBadLineEmptyHeader},
               {"[abc", 0, iniBadLineUnclosedHeader},
               {" [k=v", 0, iniBadLineUnclosedHeader}};
  for (const auto& c : cases) {
    tIniLineSpans spans = {};
    // A value set beforehand, so that a split which forgets to write the reason shows as -1 rather
    // than as the zero left by the braces.
    spans.reason = -1;
    EXPECT_EQ(iniSplitLineSpans(c.extended, c.line, std::strlen(c.line), &spans), iniLineBad)
        << c.line;
    EXPECT_EQ(spans.reason, c.reason) << "'" << c.line << "'";
  }
  // No characters at all need no text to point at.
  tIniLineSpans spans = {};
  spans.reason = -1;
  // With a length of 0 the pointer must not be read, so null is accepted and the line counts as
  // blank.
  EXPECT_EQ(iniSplitLineSpans(0, nullptr, 0, &spans), iniLineBad);
  EXPECT_EQ(spans.reason, iniBadLineBlank);
}

// A null output is skipped without changing the class, so a caller can ask for the class alone.
TEST(tIniParseLineOutputsTest, outputsMayBeLeftOut) {
  EXPECT_EQ(iniParseLine(0, "k=v", nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(iniParseLine(0, "[s]", nullptr, nullptr, nullptr), 1);
  char name[8] = "";
  // The header parser is given text without the opening bracket; the name runs to the first
  // closing bracket, is trimmed, and the rest is ignored.
  EXPECT_EQ(iniParseSectionHeader("  x ] y", name), 1);
  EXPECT_STREQ(name, "x");
}

TEST(tIniGrowLineCapacityTest, doublesUntilA32BitSizeWouldOverflow) {
  EXPECT_EQ(iniGrowLineCapacity(256), 512u);
  // The last power of two whose double still fits in 32 bits.
  EXPECT_EQ(iniGrowLineCapacity(0x40000000u), 0x80000000u);
  EXPECT_EQ(iniGrowLineCapacity(0x80000000u), 0u);
  // Doubling this would wrap to 0xFFFFFFFE, which is not zero but is smaller than the old size, so
  // the overflow has to be caught before the result is used. A return of 0 means the buffer cannot
  // grow.
  EXPECT_EQ(iniGrowLineCapacity(0xFFFFFFFFu), 0u);
}

// Whole documents from text. Settings per case; the description lists
// sections and items with their lines, then firstBadLine and lastItemLine.
struct tDocumentCase {
  const char* name;
  // Syntax bits. Comparing rows, 1 lets an empty value stand (3 against 2) and 8 makes the colon a
  // separator (10 against 2).
  uint32_t flags;
  // 1 folds a repeated section or tag into the earlier one; 0 keeps each as a record of its own.
  int32_t merge;
  int32_t caseSensitive;
  std::string input;
  // Each record is followed by @ and its line, and a quoted value by q= and the code of its quote
  // character, 34 for a double quote. The closing bad@ and last@ are -1 when there is nothing to
  // report.
  std::string expected;
};
void PrintTo(const tDocumentCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes through WithParamInterface because the fixture already has a test base;
// TestWithParam would bring in a second one.
class tIniParseDocumentTest : public tHeapCheckedTest,
                              public ::testing::WithParamInterface<tDocumentCase> {};

TEST_P(tIniParseDocumentTest, buildsTheDocument) {
  const tDocumentCase& c = GetParam();
  tDocumentPtr document = makeDocument();
  ASSERT_TRUE(document);
  document->flags = c.flags;
  document->mergeDuplicateSections = c.merge;
  document->caseSensitive = c.caseSensitive;
  ASSERT_EQ(parseText(document.get(), c.input), 0);
  EXPECT_EQ(describeAll(document.get()), c.expected);
  // Chunks of any size give the same document.
  for (int32_t chunk : {1, 7}) {
    // A fresh document each time, so nothing carries over from the previous parse. Chunks of 1
    // byte put the two characters of a CR LF pair into separate reads, where they must still end
    // only one line.
    tDocumentPtr again = makeDocument();
    again->flags = c.flags;
    again->mergeDuplicateSections = c.merge;
    again->caseSensitive = c.caseSensitive;
    ASSERT_EQ(parseText(again.get(), c.input, chunk), 0);
    EXPECT_EQ(describeAll(again.get()), c.expected) << "chunk " << chunk;
  }
}

// 150 + 1 + 149 characters, with the separator in the middle.
const std::string kLine300 = std::string(150, 't') + "=" + std::string(149, 'v');
// 255 characters, which together with a terminator fill 256 bytes exactly.
const std::string kLine255 = "k=" + std::string(253, 'v');

INSTANTIATE_TEST_SUITE_P(
    ini, tIniParseDocumentTest,
    ::testing::Values(
        tDocumentCase{"empty", 2, 1, 0, "", "bad@-1 last@-1\n"},
        tDocumentCase{"onlyAHeader", 2, 1, 0, "[S]", "[S]@1\nbad@-1 last@-1\n"},
        tDocumentCase{"itemBeforeAnyHeaderIgnored", 2, 1, 0, "k=v\n[S]\n",
                      "[S]@2\nbad@-1 last@-1\n"},
        tDocumentCase{"itemBeforeAnyHeaderExtended", 8, 1, 0, "k=v\nj:w\n[S]\n",
                      "[(null)]@-1\nk=v@1\nj=w@2\n[S]@3\nbad@-1 last@-1\n"},
        tDocumentCase{"repeatedSectionAndTagMerge", 2, 1, 0, "[A]\nk=v\n[a]\nk=w\n",
                      "[A]@3\nk=w@4\nbad@-1 last@2\n"},
        tDocumentCase{"repeatedSectionAndTagKept", 2, 0, 0, "[A]\nk=v\n[a]\nk=w\n",
                      "[A]@1\nk=v@2\n[a]@3\nk=w@4\nbad@-1 last@-1\n"},
        tDocumentCase{"repeatedTagCaseSensitive", 2, 1, 1, "[A]\nk=v\nK=w\n[a]\nk=x\n",
                      "[A]@1\nk=v@2\nK=w@3\n[a]@4\nk=x@5\nbad@-1 last@-1\n"},
        tDocumentCase{"repeatedTagQuotedAfresh", 2, 1, 0, "[A]\nk=\"v\"\nk=w\nj=x\nj=\"y\"\n",
                      "[A]@1\nk=w@3\nj=y@5 q=34\nbad@-1 last@4\n"},
        tDocumentCase{"sectionContinuedKeepsItsPlace", 2, 1, 0, "[A]\n[B]\nb=1\n[A]\na=2\n",
                      "[A]@4\na=2@5\n[B]@2\nb=1@3\nbad@-1 last@-1\n"},
        tDocumentCase{"blankSecondLineIsBad", 2, 1, 0, "[S]\n\nk=v\n\n",
                      "[S]@1\nk=v@3\nbad@2 last@-1\n"},
        tDocumentCase{"emptyValueIsBad", 2, 1, 0, "[S]\nk=\n", "[S]@1\nbad@2 last@-1\n"},
        tDocumentCase{"emptyValueAllowed", 3, 1, 0, "[S]\nk=\n", "[S]@1\nk=@2\nbad@-1 last@-1\n"},
        tDocumentCase{"emptyValueBeforeHeaderIsBad", 2, 1, 0, "k=\n[S]\n",
                      "[S]@2\nbad@1 last@-1\n"},
        tDocumentCase{"quotedWord", 2, 1, 0, "[S]\nk = \"word\" \n",
                      "[S]@1\nk=word@2 q=34\nbad@-1 last@-1\n"},
        tDocumentCase{"colonBadByDefault", 2, 1, 0, "[S]\nk: v\n", "[S]@1\nbad@2 last@-1\n"},
        tDocumentCase{"extendedSeparators", 10, 1, 0, "[S]\nk: v\na:=b\nc=:d\n",
                      "[S]@1\nk=v@2\na=b@3\nc=:d@4\nbad@-1 last@-1\n"},
        tDocumentCase{"malformedLines", 2, 1, 0, "[S]\n=v\n[ ]\n[abc\n  ; note\nk=v ; note\n",
                      "[S]@1\nk=v ; note@6\nbad@2 last@-1\n"},
        tDocumentCase{"crLfLines", 2, 1, 0, "[S]\r\nA=1\r\n\r\nB=2\r\n",
                      "[S]@1\nA=1@2\nB=2@4\nbad@3 last@-1\n"},
        tDocumentCase{"crLines", 2, 1, 0, "[S]\rA=1\r\rB=2\r",
                      "[S]@1\nA=1@2\nB=2@4\nbad@3 last@-1\n"},
        tDocumentCase{"lfLines", 2, 1, 0, "[S]\nA=1\n\nB=2\n",
                      "[S]@1\nA=1@2\nB=2@4\nbad@3 last@-1\n"},
        tDocumentCase{"leadingLf", 2, 1, 0, "\n[S]\nk=v", "[S]@1\nk=v@2\nbad@-1 last@-1\n"},
        tDocumentCase{"lastLineWithoutEnd", 2, 1, 0, "[S]\nk=v", "[S]@1\nk=v@2\nbad@-1 last@-1\n"},
        tDocumentCase{"continuationsJoined", 2, 1, 0, "[S]\nD Line1 = \"ab \"\nD Line2 = cd\n",
                      "[S]@1\nD=ab cd@2 q=34\nbad@-1 last@-1\n"},
        tDocumentCase{"lineOf300", 2, 1, 0, "[S]\n" + kLine300 + "\nk=v\n",
                      "[S]@1\n" + kLine300 + "@2\nk=v@3\nbad@-1 last@-1\n"},
        tDocumentCase{"lineOf255", 2, 1, 0, kLine255 + "\n[S]\n" + kLine255 + "\n" + kLine255,
                      "[S]@2\n" + kLine255 + "@4\nbad@-1 last@3\n"}));

class tIniParseTest : public tDocumentTest {};

TEST_F(tIniParseTest, veryLongLinesGrowTheBuffersAndStayWhole) {
  // Several doublings in one line, and a shorter line after it that reuses
  // the grown buffers.
  const std::string tag(70000, 'T');
  // With the tag and separator this makes a line of 200001 characters; doubling from 256 would
  // take ten steps, to 262144, to hold it.
  const std::string value(130000, 'v');
  ASSERT_EQ(
      parseText(document.get(),
                "[S]\n" + tag + "=" + value + "\nk=v\n[" + std::string(1000, 'N') + "]\n", 1000),
      0);
  // Places in the section and item lists count from 1.
  const tIniSection* s = iniSectionAt(document->sections, 1);
  ASSERT_EQ(recordListCount(s->items), 2);
  EXPECT_EQ(iniItemAt(s->items, 1)->tag, tag);
  EXPECT_EQ(iniItemAt(s->items, 1)->value, value);
  EXPECT_EQ(iniItemAt(s->items, 1)->line, 2);
  EXPECT_STREQ(iniItemAt(s->items, 2)->value, "v");
  EXPECT_EQ(iniSectionAt(document->sections, 2)->name, std::string(1000, 'N'));
  EXPECT_EQ(iniSectionAt(document->sections, 2)->line, 4);
}

// A repeated tag or header is found whatever way the load looks for it: a
// short list through its scan, the first names of a list through the
// sieve of names it has made, a longer one through its index (built whole
// from the names when the list grows past a few, then added to one by
// one), and a section continued by a later header, whose earlier tags the
// sieve never saw. The repeat is written in the other case, with white
// space around it, and matches only when case does not count.
TEST_F(tIniParseTest, aRepeatIsFoundHoweverLongItsListHasGrown) {
  for (const int count : {1, 8, 9, 10, 64, 65, 66, 300}) {
    for (const int32_t caseSensitive : {0, 1}) {
      // Repeats the oldest and the newest name of the list; for a count of 1 they are the same.
      for (const int repeated : {1, count}) {
        SCOPED_TRACE("count " + std::to_string(count) + ", case " + std::to_string(caseSensitive) +
                     ", repeat of " + std::to_string(repeated));
        const std::string name = "Name" + std::to_string(repeated);
        std::string items = "[Items]\n";
        std::string headers;
        for (int k = 1; k <= count; ++k) {
          items += "Name" + std::to_string(k) + " = " + std::to_string(k) + "\n";
          headers += "[Name" + std::to_string(k) + "]\nk = " + std::to_string(k) + "\n";
        }
        // The repeat of a tag in its own section, after a header that
        // continues the section, and of a header.
        std::string upper = name;
        // The cast is needed because toupper is undefined for a negative char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string text = items + "  " + upper + " \t=  again\n" + "[Other]\n[items]\n" +
                                 upper + "=later\n" + headers + "[ " + upper + " ]\nk = last\n";
        // One document serves all the runs; each parse discards the content of the one before, but
        // the setting has to be in place before parsing starts.
        document->caseSensitive = caseSensitive;
        ASSERT_EQ(parseText(document.get(), text), 0);

        const tIniSection* section = iniFindSection(document.get(), "Items");
        ASSERT_NE(section, nullptr);
        const int32_t sections = recordListCount(document->sections);
        const tIniItem* item = iniFindItem(section, caseSensitive, name.c_str());
        ASSERT_NE(item, nullptr);
        const tIniSection* header = iniFindSection(document.get(), name.c_str());
        ASSERT_NE(header, nullptr);
        if (caseSensitive) {
          // "items" is a section of its own; each repeat made a record.
          EXPECT_EQ(recordListCount(section->items), count + 1);
          EXPECT_EQ(item->value, std::to_string(repeated));
          // Items, Other and the separate "items", then the numbered headers and the upper-case
          // one: 12 sections for a count of 8.
          EXPECT_EQ(sections, 2 + 1 + count + 1);
          EXPECT_STREQ(iniItemAt(header->items, 1)->value, std::to_string(repeated).c_str());
        } else {
          EXPECT_EQ(recordListCount(section->items), count);
          // The tag was replaced twice, first by "again" and then by "later" after the continuing
          // header, without adding a record.
          EXPECT_STREQ(item->value, "later");
          EXPECT_EQ(item->line, count + 5);
          EXPECT_EQ(sections, 2 + count);
          // The repeated header continues the earlier section, where its k replaces the k already
          // there.
          ASSERT_EQ(recordListCount(header->items), 1);
          EXPECT_STREQ(iniItemAt(header->items, 1)->value, "last");
        }
      }
    }
  }
}

TEST_F(tIniParseTest, aLoadDiscardsThePreviousContentButKeepsTheSettings) {
  document->flags = 3;
  document->caseSensitive = 1;
  // Leaves something behind in each field: the repeated k sets lastItemLine to 2, and the empty
  // fourth line is bad.
  ASSERT_EQ(parseText(document.get(), "[A]\nk=v\nk=w\n\n"), 0);
  EXPECT_EQ(document->lastItemLine, 2);
  ASSERT_NE(iniFindSection(document.get(), "A"), nullptr);
  ASSERT_EQ(parseText(document.get(), "[B]\nj=\n"), 0);
  EXPECT_EQ(describe(document.get()), "[B]@1\nj=@2\n");
  EXPECT_EQ(document->firstBadLine, -1);
  // The second text repeats no tag, so this is still the 2 of the first load: a load resets
  // firstBadLine but not lastItemLine.
  EXPECT_EQ(document->lastItemLine, 2);
  EXPECT_EQ(document->flags, 3u);
  EXPECT_EQ(document->caseSensitive, 1);
  // Must point into the new list, as the section it named before went with the old content.
  EXPECT_EQ(document->currentSection, iniSectionAt(document->sections, 1));
}

// The first read ends 2060 characters into the line of semicolons, so both items are complete
// while [T] never arrives.
TEST_F(tIniParseTest, aFailingReadKeepsWhatWasReadAndSkipsTheMerge) {
  tMemorySource source;
  source.bytes = "[S]\nD Line1=a\nD Line2=b\n" + std::string(3000, ';') + "\n[T]\n";
  source.failOnCall = 2;  // after the first 2084 bytes
  tLineReader* reader = lineReaderCreateWithCallback(&source, memoryRead);
  ASSERT_NE(reader, nullptr);
  // The callback's failure code comes out as the result of the parse.
  EXPECT_EQ(iniParse(document.get(), reader), -5002);
  lineReaderDispose(reader);
  // The continuations are still apart because they are joined only after all the input has been
  // read; a full load would give a single D with the value "ab".
  EXPECT_EQ(describe(document.get()), "[S]@1\nD Line1=a@2\nD Line2=b@3\n");
}

TEST_F(tIniParseTest, aMissingDocumentOrReaderIsOutOfMemory) {
  tMemorySource source;
  tLineReader* reader = lineReaderCreateWithCallback(&source, memoryRead);
  EXPECT_EQ(iniParse(nullptr, reader), -12);
  EXPECT_EQ(iniParse(document.get(), nullptr), -12);
  // The parse does not take over the reader, even when it fails, so the caller disposes of it.
  lineReaderDispose(reader);
}

}  // namespace
