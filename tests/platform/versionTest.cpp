#include <cstring>
#include <gtest/gtest.h>
#include "platform/qvosl/tSSVersion.h"

namespace {

struct tVersionCase {
  uint32_t packed;
  const char* text;
};

// The component's own two versions, each phase letter, and the widest text.
const tVersionCase kVersionCases[] = {
    {0x1100C000u, "17.0.0f0"},       {0x01004000u, "1.0.0d0"},        {0x12348005u, "18.3.4a5"},
    {0x0210A0FFu, "2.1.0b255"},      {0x0000B000u, "0.0.0x0"},        {0x00000000u, "0.0.0x0"},
    {0xFFFFFFFFu, "255.15.15x4095"}, {0xFFFFCFFFu, "255.15.15f4095"},
};

TEST(PlatformVersion, TextOfEachCaseFitsItsCapacity) {
  for (const tVersionCase& c : kVersionCases) {
    SCOPED_TRACE(c.text);
    // Bytes past the capacity must stay as they were.
    char buffer[tSSVersion::kTextCapacity + 8];
    std::memset(buffer, '#', sizeof(buffer));
    tSSVersion(c.packed).toString(buffer);
    EXPECT_STREQ(c.text, buffer);
    for (size_t i = tSSVersion::kTextCapacity; i < sizeof(buffer); ++i) EXPECT_EQ('#', buffer[i]);
  }
}

TEST(PlatformVersion, KeepsItsPackedWord) {
  EXPECT_EQ(0x1100C000u, tSSVersion(0x1100C000u).getPacked());
  EXPECT_EQ(0u, tSSVersion().getPacked());
}

}  // namespace
