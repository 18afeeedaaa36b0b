// The outline's JSON strings, written without the heap, are the ones that
// common/jsonText.h writes: every escape and every broken UTF-8 sequence
// alike, and a stream written through the sink's buffer whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/jsonText.h"
#include "tools/qvini/lsp/lspTextSink.h"

namespace {

using nQVIni::nLsp::tTextSink;

std::string sunk(const std::string& text) {
  std::ostringstream out;
  tTextSink sink(out);
  sink.appendJsonString(text);
  sink.flush();
  tTextSink counted;
  counted.appendJsonString(text);
  EXPECT_EQ(counted.size(), out.str().size());
  return out.str();
}

std::string jsonOf(const std::string& text) { return nQVCommon::jsonText(nQVCommon::tJson(text)); }

TEST(tTextSink, aJsonStringIsJsonTextsOwn) {
  const std::vector<std::string> cases = {
      "",
      "plain",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t\x01\x1f\x7f",
      "K\xc3\xbchlung \xf0\x9d\x84\x9e vorn",  // valid, up to four bytes
      "\xe0\x80\x80",
      "\xed\xa0\x80",
      "\xf4\x90\x80\x80",  // overlong, surrogate, past U+10FFFF
      "\xc3",
      "a\xe2\x82",
      "\xf0\x9d\x84",  // cut off at the end
      "\xe2\x82x\xe2\x82\xac",
      "\x80\xbf\xfe\xff\xc0\xc1\xf5",
  };
  for (const std::string& text : cases) EXPECT_EQ(sunk(text), jsonOf(text)) << text;
  // Every pair of bytes, and every triple of bytes that start or end a
  // sequence at its bounds.
  const unsigned char edges[] = {0x00, 0x1f, 0x22, 0x5c, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0,
                                 0xbf, 0xc0, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5};
  for (int a = 1; a < 256; ++a)
    for (int b = 1; b < 256; ++b) {
      const std::string text = {static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(sunk(text), jsonOf(text)) << a << " " << b;
    }
  for (const unsigned char a : edges)
    for (const unsigned char b : edges)
      for (const unsigned char c : edges)
        for (const unsigned char d : edges) {
          const std::string text = {static_cast<char>(a), static_cast<char>(b),
                                    static_cast<char>(c), static_cast<char>(d)};
          ASSERT_EQ(sunk(text), jsonOf(text)) << int(a) << " " << int(b) << " " << int(c);
        }
}

TEST(tTextSink, aTextLongerThanTheBufferIsWrittenWhole) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "piece " + std::to_string(i) + ", ";
  std::ostringstream out;
  tTextSink sink(out);
  sink.append(text.substr(0, 5));
  sink.append(text.substr(5));
  sink.appendNumber(-1234567890123LL);
  ASSERT_TRUE(sink.flush());
  EXPECT_EQ(out.str(), text + "-1234567890123");
  EXPECT_EQ(sink.size(), out.str().size());
}

}  // namespace
