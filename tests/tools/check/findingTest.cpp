// The pieces of qvini check's findings: how a text of the file is shown and
// written as JSON, the counts, and what initializing a chassis makes of a
// document.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "systemFile/systemFileRule.h"
#include "ini/internal/iniHeap.h"
#include "tests/ini/iniTestSupport.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/finding.h"
#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/check/rules/registry.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/jsonBytes.h"

namespace {

using namespace nQVIni;

// The limit counts bytes of the text itself: the quotes, the escapes and the "..." come on top of
// it.
struct tShownCase {
  std::string text;
  size_t limit;
  std::string shown;
};

// A kind that two rules claim would be told by one and printed by the other.
TEST(tRuleRegistryTest, noKindHasTwoRules) {
  const std::vector<std::unique_ptr<iRule>> rules = makeRules();
  // With no rules at all, each count below would stay 0 and the test would pass without checking
  // anything.
  ASSERT_FALSE(rules.empty());
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingId kind = kFindingKinds[i].id;
    size_t claimed = 0;
    for (const std::unique_ptr<iRule>& rule : rules) claimed += rule->reports(kind) ? 1 : 0;
    // At most one, not exactly one: a kind that no rule reports passes too.
    EXPECT_LE(claimed, 1U) << kFindingKinds[i].name;
  }
}

TEST(tShownTextTest, quotesEscapesAndCutsAtACharacter) {
  // The limit is inclusive: six bytes at limit 6 show whole, while seven are cut and followed by
  // the full byte count.
  const tShownCase cases[] = {
      {"PCI::4::0::0", kShownLimit, "\"PCI::4::0::0\""},
      {"\"PCI::4\" \\", kShownLimit, "\"\\\"PCI::4\\\" \\\\\""},
      {"abcdef", 6, "\"abcdef\""},
      {"abcdefg", 6, "\"abcdef...\" (7 bytes)"},
      // "é" is two bytes: the cut goes back before it.
      {"abcde\xC3\xA9xyz", 6, "\"abcde...\" (10 bytes)"},
  };
  for (const tShownCase& c : cases) EXPECT_EQ(shownText(c.text, c.limit), c.shown) << c.text;
}

// An excerpt keeps only the head of a long text but the length of all of it, so the shown form can
// still give the true size, here 1 << 20 = 1048576 bytes.
TEST(tShownTextTest, anExcerptShowsLikeTheWholeText) {
  const std::string text(1 << 20, 'A');
  const tExcerpt excerpt = excerptOf(text.c_str());
  EXPECT_EQ(excerpt.head.size(), kExcerptBytes);
  EXPECT_EQ(excerpt.length, text.size());
  const tTextField field = fieldOf(excerpt);
  EXPECT_EQ(shownText(field.text, field.shown, field.length), shownText(text));
  EXPECT_EQ(shownText(text), "\"" + std::string(kShownLimit, 'A') + "...\" (1048576 bytes)");
  // An excerpt cuts before a character too.
  const std::string wide = std::string(kExcerptBytes - 1, 'a') + "\xC3\xA9";
  // The text is one byte longer than an excerpt holds, and a cut at kExcerptBytes would fall
  // between \xC3 and \xA9. The head therefore ends one byte earlier.
  EXPECT_EQ(excerptOf(wide.c_str()).head, std::string(kExcerptBytes - 1, 'a'));
  // A text that the document keeps is not copied.
  EXPECT_EQ(excerptOf(text.c_str(), text.c_str()).kept, text.c_str());
  // The head stays empty because the bytes are reached through `kept`, so the document's text has
  // to outlive such an excerpt.
  EXPECT_TRUE(excerptOf(text.c_str(), text.c_str()).head.empty());
}

TEST(tShownTextTest, aMessageShowsBytesThatAreNoCharacterAsEscapes) {
  // \xE2\x82 begins a three-byte character that never ends, so both of its bytes are escaped, one
  // by one.
  EXPECT_EQ(shownMessage("a\xA0z \xC3\xA9 \x01 \xE2\x82", "f.ini"),
            "a\\xA0z \xC3\xA9 \\x01 \\xE2\\x82");
}

struct tJsonCase {
  const char* name;
  std::string text;
  std::string json;
};

// Bytes shaped like UTF-8 are not enough: \xED\xA0\x80 would decode to the surrogate U+D800 and
// \xF4\x90\x80\x80 to 0x110000, past U+10FFFF, so each of their bytes is escaped alone. After a
// bad byte, reading resumes at the next one, which keeps the character that follows \xFF whole.
TEST(tJsonBytesTest, keepsUtf8AndEscapesEveryOtherByte) {
  const tJsonCase cases[] = {
      {"plain", "PCI::4::0::0", "\"PCI::4::0::0\""},
      {"escapedByJson", "a\"b\\c\n\x01", "\"a\\\"b\\\\c\\n\\u0001\""},
      {"utf8", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"latin1", "\xA0;", "\"\\u00A0;\""},
      {"overlong", "\xC0\x80", "\"\\u00C0\\u0080\""},
      {"surrogate", "\xED\xA0\x80", "\"\\u00ED\\u00A0\\u0080\""},
      {"pastTheLast", "\xF4\x90\x80\x80", "\"\\u00F4\\u0090\\u0080\\u0080\""},
      {"cutShort", "x\xE2\x82", "\"x\\u00E2\\u0082\""},
      {"betweenCharacters", "\xC3\xA9\xFF\xC3\xA9", "\"\xC3\xA9\\u00FF\xC3\xA9\""},
  };
  for (const tJsonCase& c : cases) {
    std::ostringstream out;
    writeJsonText(out, c.text);
    EXPECT_EQ(out.str(), c.json) << c.name;
    // Every byte comes back: a UTF-8 character as itself, another byte as
    // the code of its Latin-1 character.
    EXPECT_NO_THROW(nlohmann::json::parse(out.str())) << c.name;
  }
}

TEST(tCountTest, countsStopAtTheLargest) {
  // One below the largest, so the first call reaches INT32_MAX and the second has to leave it
  // there; a plain signed increment would overflow.
  int32_t count = INT32_MAX - 1;
  countOneMore(count);
  EXPECT_EQ(count, INT32_MAX);
  countOneMore(count);
  EXPECT_EQ(count, INT32_MAX);
}

// An empty address stands both for an empty value that is sent and for nothing sent; status and
// cause tell the two apart. Three causes share one error status.
struct tOutcomeCase {
  std::string address;
  uint32_t chassis;
  int32_t status;
  int32_t line;  // of the address item; 0 without one
  tOutcomeCause cause;
};

TEST(tChassisOutcomeTest, givesWhatEachChassisSendsOrRecords) {
  tIniDocumentOwner document(iniCreateDocument());
  ASSERT_EQ(nQVTest::parseText(document.get(),
                               "[Chassis1Slot1]\nAddressInfo=PCI::1;x\n[Chassis2Slot1]\nOther=1\n"
                               "[ chassis3slot1 ]\naddressinfo=;rest\n[Chassis04Slot1]\n"
                               "AddressInfo=never\n[Chassis5Slot1]\nAddressInfo Line1=\"a \"\n"
                               "AddressInfo Line2=b;c\n[Chassis6Slot1]\nAddressInfo=gone\n"),
            0);
  // An item without a value, which no line makes.
  tIniItem* gone = iniItemAt(iniSectionAt(document->sections, 6)->items, 1);
  // Section 6, item 1 is chassis 6's AddressInfo. Its value is released by the heap functions and
  // then set to null, so that neither the lookup nor the document's owner meets a freed pointer.
  iniHeapRelease(gone->value);
  gone->value = nullptr;
  // Made only after the value is gone, so it cannot have read the old one.
  const tChassisLookup lookup(*document);
  const int32_t missing = nQVSystemFile::kErrAddressMissing;
  // Chassis 3 is found despite the spaces and lower case in its header, and sends the empty text
  // before the ';'. Chassis 4 is not found under "04". Chassis 5 joins "a ", whose quotes keep the
  // space, with "b", and its line is that of the first piece, 10.
  const tOutcomeCase cases[] = {
      {"PCI::1", 1, 0, 2, tOutcomeCause::kSent},
      {"", 2, missing, 0, tOutcomeCause::kNoKey},
      {"", 3, 0, 6, tOutcomeCause::kSent},
      {"", 4, missing, 0, tOutcomeCause::kNoSection},
      {"a b", 5, 0, 10, tOutcomeCause::kSent},
      {"", 6, missing, 0, tOutcomeCause::kNoValue},
      {"", 4294967295u, missing, 0, tOutcomeCause::kNoSection},
  };
  for (const tOutcomeCase& c : cases) {
    const tChassisOutcome outcome = lookup.outcomeOf(c.chassis);
    EXPECT_EQ(outcome.chassis, c.chassis);
    EXPECT_EQ(outcome.cause, c.cause) << c.chassis;
    // Chassis 2 and 6 fail as well but still have their section; only kNoSection leaves it null.
    EXPECT_EQ(outcome.section != nullptr, c.cause != tOutcomeCause::kNoSection) << c.chassis;
    EXPECT_EQ(outcome.status, c.status) << c.chassis;
    EXPECT_EQ(outcome.sends(), c.status == 0) << c.chassis;
    EXPECT_EQ(outcome.address(), c.address) << c.chassis;
    EXPECT_EQ(outcome.item ? outcome.item->line : 0, c.line) << c.chassis;
  }
}

}  // namespace
