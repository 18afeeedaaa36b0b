// A UTF-16 text without a byte-order mark as single bytes: each code unit's
// low byte in either byte order, line ends as they were; and where no single
// bytes mean the same, which character stands in the way.
#include <gtest/gtest.h>

#include <string>

#include "tools/qvini/text/utf16Bytes.h"

namespace {

using nQVIni::nFix::utf16AsSingleBytes;

struct tCase {
  const char* name;
  std::string bytes;
  bool done;
  std::string result;  // the single bytes, or a piece of why not
};

const tCase kCases[] = {
    {"littleEndianKeepsItsLineEnds", std::string("[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0", 18), true,
     "[S]\r\nk=v\r"},
    {"bigEndian", std::string("\0[\0S\0]\0\n\0k\0=\0v", 14), true, "[S]\nk=v"},
    {"anOddByteAtTheEnd", std::string("[\0S\0]", 5), false, "odd number of bytes"},
    {"aLatin1Letter", std::string("k\0=\0\n\0v\0\xE9\0", 10), false,
     "U+00E9 at line 2, column 2 of the text (byte 8) is not ASCII"},
    {"aCharacterBeyondTheFirstPlane", std::string("k\0\x3D\xD8\x00\xDE", 6), false,
     "U+1F600 at line 1, column 2"},
    {"aNulCharacter", std::string("k\0\r\0\0\0", 6), false,
     "line 2, column 1 of the text (byte 4) is a NUL"},
};

class tUtf16BytesTest : public ::testing::TestWithParam<tCase> {};

TEST_P(tUtf16BytesTest, asSingleBytesOrWhyNot) {
  const tCase& c = GetParam();
  const nQVIni::nFix::tSingleBytes single = utf16AsSingleBytes(c.bytes);
  EXPECT_EQ(single.done, c.done);
  if (c.done) {
    EXPECT_EQ(single.bytes, c.result);
  } else {
    EXPECT_NE(single.whyNot.find(c.result), std::string::npos) << single.whyNot;
  }
}

INSTANTIATE_TEST_SUITE_P(, tUtf16BytesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<tCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
