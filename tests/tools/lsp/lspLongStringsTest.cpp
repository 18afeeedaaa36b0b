// A message's long strings, read apart from the parser's lexer, are what the
// lexer itself makes of them: every escape, every UTF-8 sequence and every
// refusal, at a string's start, middle and end; and each is taken back where
// it stood, among short strings, in keys and in nested values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qvini/lsp/lspLongStrings.h"
#include "tools/qvini/lsp/lspParsedMessage.h"

namespace {

using nQVIni::nLsp::kLongString;
using nQVIni::nLsp::kNestingLimit;
using nQVIni::nLsp::tMessageJson;
using nQVIni::nLsp::tParsedMessage;
using nQVIni::nLsp::tParseStatus;

const std::string kPadding(kLongString, 'a');

// What nlohmann's own parse makes of `body`: its value, or discarded.
tMessageJson lexersOwn(const std::string& body) {
  return tMessageJson::parse(body, nullptr, false);
}

// Parsed as the server parses it, against the lexer's own answer.
void expectAsTheLexer(const std::string& body, const std::string& what) {
  tParsedMessage parsed;
  const tParseStatus status = parsed.parse(body);
  const tMessageJson own = lexersOwn(body);
  if (own.is_discarded()) {
    EXPECT_EQ(status, tParseStatus::kNotJson) << what;
    return;
  }
  ASSERT_EQ(status, tParseStatus::kParsed) << what;
  EXPECT_EQ(parsed.value(), own) << what;
}

TEST(tLspLongStrings, aLongStringIsWhatTheLexerMakesOfIt) {
  // A string's contents as the message writes them.
  const std::vector<std::string> pieces = {
      // Escapes, one escaped backslash before the closing quote among them.
      R"(\")", R"(\\)", R"(\/)", R"(\b\f\n\r\t)", R"(\u0000)", R"(\u00e9)", R"(\u20AC)",
      R"(\uD83D\uDE00)", R"(\ud83d\ude00)",
      // Escapes that are none: a lone surrogate of either half, a high one
      // followed by no low one, short or bad digits, an unknown letter.
      R"(\uD83D)", R"(\uD83Dx)", R"(\uD83D\u0041)", R"(\uD83D\uD83D)", R"(\uDE00)",
      R"(\uDE00\uDC00)", R"(\u12)", R"(\u12G4)", R"(\x)", R"(\U0041)",
      // Bytes: a control character, DEL, UTF-8 of two, three and four bytes.
      "\x01", "\t", "\x1F", "\x7F", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      // UTF-8 that is none: overlong, a surrogate, past U+10FFFF, a lone
      // continuation, a sequence cut short, a byte that starts none.
      "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\x80", "\xBF", "\xE2\x82", "\xF0\x9F\x98", "\xC3",
      "\xFE", "\xFF"};
  for (const std::string& piece : pieces) {
    const std::vector<std::string> contents = {piece + kPadding, kPadding + piece + kPadding,
                                               kPadding + piece};
    for (const std::string& content : contents)
      expectAsTheLexer(R"({"text":")" + content + "\"}", piece);
  }
}

TEST(tLspLongStrings, eachLongStringIsTakenBackWhereItStood) {
  const std::string one = "one" + kPadding;
  const std::string two = kPadding + "\\n" + kPadding + "two";
  const std::string three = kPadding + "\\u00e9three";
  const std::string bodies[] = {
      // Among short strings and keys, in arrays and nested objects.
      R"({"a":")" + one + R"(","b":["x",")" + two + R"(","y"],"c":{"d":")" + three + R"("}})",
      // As a key, and a key beside a long value.
      R"({")" + one + R"(":1,")" + two + R"(":")" + three + R"("})",
      // Escaped quotes just before and after a string's end.
      R"({"a":"\"","b":")" + one + R"(\"","c":"\\"})",
      // One of exactly the length that is cut, and one just short of it.
      R"({"a":")" + kPadding + R"(","b":")" + kPadding.substr(1) + R"("})",
      // A message of the protocol, as a change sends it.
      R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///a.ini","version":2},"contentChanges":[{"text":")" +
          two + R"("}]}})",
  };
  for (const std::string& body : bodies) expectAsTheLexer(body, body.substr(0, 40));
}

TEST(tLspLongStrings, aMessageThatIsNoJsonOrNestsTooDeepStaysSo) {
  const auto nested = [](size_t depth) {
    return std::string(depth, '[') + '"' + kPadding + '"' + std::string(depth, ']');
  };
  struct tCase {
    std::string body;
    tParseStatus status;
  };
  const tCase cases[] = {
      {R"({"text":")" + kPadding, tParseStatus::kNotJson},                 // no closing quote
      {R"({"text":")" + kPadding + R"(")", tParseStatus::kNotJson},        // no closing brace
      {R"({"a":tru,"b":")" + kPadding + R"("})", tParseStatus::kNotJson},  // before it
      {R"({"a":")" + kPadding + R"("} x)", tParseStatus::kNotJson},        // after it
      {R"({"a" ")" + kPadding + R"("})", tParseStatus::kNotJson},          // in the wrong place
      {R"({"a":")" + kPadding + "\x01" + R"(","b":tru})", tParseStatus::kNotJson},
      {nested(kNestingLimit + 1), tParseStatus::kTooDeep},
      {nested(kNestingLimit), tParseStatus::kParsed},
  };
  for (const tCase& one : cases) {
    tParsedMessage parsed;
    EXPECT_EQ(parsed.parse(one.body), one.status) << one.body.substr(0, 80);
  }
}

}  // namespace
