// The id of a message as read from its bytes, against the parser's reading
// of the same message, and the bound of a message's nesting.
#include <gtest/gtest.h>

#include <string>

#include "tools/qvini/lsp/lspMessageId.h"
#include "tools/qvini/lsp/lspParsedMessage.h"

namespace {

using nQVIni::nLsp::tMessageJson;
using tJson = tMessageJson;
using nQVIni::nLsp::tIdKind;
using nQVIni::nLsp::tMessageIdScanner;

// One body with the kind the scanner must report and the id text its answer must carry; where the
// kind is not kValid, that text is null.
struct tIdCase {
  const char* body;
  tIdKind kind;
  const char* text;  // the answer's id
};

// A later id member replaces an earlier one, even a valid one by an invalid one: 1 and then "two"
// gives "two", but "two" and then null gives kInvalid.
const tIdCase kIdCases[] = {
    {R"({"jsonrpc":"2.0","id":7,"method":"x"})", tIdKind::kValid, "7"},
    {R"( {"id" : "a\"b\\" , "method":"x"})", tIdKind::kValid, R"("a\"b\\")"},
    {R"({"id":"\u00e9\ud83d\ude00"})", tIdKind::kValid, R"("\u00e9\ud83d\ude00")"},
    // Inside params an id is no message's, and a brace in a string no nesting.
    {R"({"params":{"id":1,"s":"}{\"","a":[{"id":2}]},"id":3})", tIdKind::kValid, "3"},
    {R"({"\u0069\u0064":4})", tIdKind::kValid, "4"},
    {R"({"id":1,"id":"two"})", tIdKind::kValid, R"("two")"},
    {"\xEF\xBB\xBF{\"id\":5}", tIdKind::kValid, "5"},
    {R"({"id":-9223372036854775808})", tIdKind::kValid, "-9223372036854775808"},
    {R"({"id":18446744073709551615})", tIdKind::kValid, "18446744073709551615"},
    {R"({"id":-0})", tIdKind::kValid, "-0"},
    // Beyond 64 bits, a fraction or an exponent: a floating-point number.
    {R"({"id":-9223372036854775809})", tIdKind::kInvalid, "null"},
    {R"({"id":18446744073709551616})", tIdKind::kInvalid, "null"},
    {R"({"id":1.5})", tIdKind::kInvalid, "null"},
    {R"({"id":1e3})", tIdKind::kInvalid, "null"},
    {R"({"id":null})", tIdKind::kInvalid, "null"},
    {R"({"id":true})", tIdKind::kInvalid, "null"},
    {R"({"id":[1]})", tIdKind::kInvalid, "null"},
    {R"({"id":{"id":1}})", tIdKind::kInvalid, "null"},
    {R"({"id":"two","id":null})", tIdKind::kInvalid, "null"},
    {R"({"method":"exit","idx":1,"i":2,"Id":3})", tIdKind::kNone, "null"},
    {R"([{"id":1}])", tIdKind::kNone, "null"},
    {R"({})", tIdKind::kNone, "null"},
    // No JSON: what there is of the id, for the answer to a refused parse.
    {R"({"id":8,"params":{)", tIdKind::kValid, "8"},
    {R"({"id":"a)", tIdKind::kNone, "null"},
    {R"({"id":"a
b"})",
     tIdKind::kInvalid, "null"},
    {R"({"id":"\q"})", tIdKind::kInvalid, "null"},
};

// Each body goes to one scanner whole and to another byte by byte, and both must find the same
// kind and id text. A body that parses to an object is then held against the parser's own id
// member, which checks the table's expectations as well.
TEST(tMessageId, theIdIsTheParsersAndItsTextIsTheMessages) {
  for (const tIdCase& c : kIdCases) {
    const std::string body = c.body;
    tMessageIdScanner whole;
    whole.feed(body.data(), body.size());
    EXPECT_EQ(whole.kind(), c.kind) << body;
    const nQVIni::nLsp::tAnswerId id = whole.answerIdIn(body);
    EXPECT_EQ(id.text, c.text) << body;
    // Only a body in which no id is found counts as a notification; an invalid id still calls for
    // an answer, with null as its id.
    EXPECT_EQ(id.isNotification, c.kind == tIdKind::kNone) << body;
    // Fed a byte at a time, as a body read past in pieces is.
    tMessageIdScanner pieces;
    // The splits fall inside the byte order mark, escapes and numbers, so the scanner has to carry
    // its state from one feed to the next.
    for (const char byte : body) pieces.feed(&byte, 1);
    EXPECT_EQ(pieces.kind(), c.kind) << body;
    EXPECT_EQ(pieces.answerIdKept().text, c.text) << body;
    // Where the body is JSON, the parser agrees.
    const tJson message = tJson::parse(body, nullptr, false);
    // With exceptions off, a failed parse comes back as a discarded value. Such bodies and the
    // array have no id member to compare, so the table alone judges them.
    if (message.is_discarded() || !message.is_object()) continue;
    const auto member = message.find("id");
    if (member == message.end()) {
      EXPECT_EQ(c.kind, tIdKind::kNone) << body;
    } else if (member->is_number_integer() || member->is_string()) {
      // Unsigned values count as integers too: 18446744073709551615 comes here, while
      // 18446744073709551616 parses as floating point and falls to the last branch.
      EXPECT_EQ(c.kind, tIdKind::kValid) << body;
      EXPECT_EQ(tJson::parse(id.text), *member) << body;
    } else {
      EXPECT_EQ(c.kind, tIdKind::kInvalid) << body;
    }
  }
}

TEST(tMessageId, anIdLongerThanTheScannerKeepsIsNullInABodyReadPast) {
  const std::string body = "{\"id\":\"" + std::string(1000, 'x') + "\"}";
  tMessageIdScanner scanner;
  scanner.feed(body.data(), body.size());
  // The id's opening quote is at index 6, and 1000 letters with their two quotes make 1002 bytes.
  EXPECT_EQ(scanner.answerIdIn(body).text, body.substr(6, 1002));
  EXPECT_EQ(scanner.answerIdKept().text, "null");
  EXPECT_FALSE(scanner.answerIdKept().isNotification);
}

TEST(tParsedMessage, aMessageNestedDeeperThanTheLimitIsRefusedAndAnUnclosedOneIsNoJson) {
  using nQVIni::nLsp::kNestingLimit;
  using nQVIni::nLsp::tParseStatus;
  const auto nested = [](size_t depth, bool closed) {
    return std::string(depth, '[') + (closed ? std::string(depth, ']') : "");
  };
  // Arrays and objects count alike, so an object around kNestingLimit arrays is one level too
  // deep. Being unclosed outweighs depth: 100000 open brackets are kNotJson, and the same closed
  // are kTooDeep.
  const struct {
    std::string body;
    tParseStatus status;
  } cases[] = {
      {nested(kNestingLimit, true), tParseStatus::kParsed},
      {nested(kNestingLimit + 1, true), tParseStatus::kTooDeep},
      {nested(100000, true), tParseStatus::kTooDeep},
      {nested(100000, false), tParseStatus::kNotJson},
      {nested(kNestingLimit, false), tParseStatus::kNotJson},
      {"{\"a\":" + nested(kNestingLimit, true) + "}", tParseStatus::kTooDeep},
      {R"({"id":1,"params":{"a":[1,{"b":null}]}})", tParseStatus::kParsed},
      {R"({"id":1,})", tParseStatus::kNotJson},
  };
  for (const auto& c : cases) {
    nQVIni::nLsp::tParsedMessage message;
    EXPECT_EQ(message.parse(c.body), c.status) << c.body.substr(0, 80);
  }
  nQVIni::nLsp::tParsedMessage message;
  ASSERT_EQ(message.parse(R"({"id":1,"params":{"a":[1,{"b":null}]}})"), tParseStatus::kParsed);
  EXPECT_EQ(message.value(), tJson::parse(R"({"id":1,"params":{"a":[1,{"b":null}]}})"));
}

}  // namespace
