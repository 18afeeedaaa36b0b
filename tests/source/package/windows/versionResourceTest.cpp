// The DLL's version resource, read back with the system's version API.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "host/framework/tModule.h"

namespace nQVTest {
namespace {

// Reads the version resource straight from the module's file, without loading the DLL for
// execution. SetUp fills one buffer with the whole resource, and the tests query that buffer for
// the fixed part, the translation table and the strings. The pointers VerQueryValueA returns lead
// into this buffer, so they hold only while the fixture lives and the buffer is not resized. A
// failed assertion in SetUp keeps the test body from running on an empty buffer.
class tVersionResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = nQVHost::tModule::defaultPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    data.resize(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));
  }
  // The block name joins language 0409 and code page 04B0 in hex; 0x04B0 is the 1200 that the
  // Translation test expects. An absent key gives "<missing>", so the comparison fails with
  // readable text.
  std::string text(const char* key) {
    char* value = nullptr;
    UINT length = 0;
    const std::string query = std::string("\\StringFileInfo\\040904B0\\") + key;
    if (!VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) {
      return "<missing>";
    }
    return std::string(value);
  }
  std::vector<char> data;
};

TEST_F(tVersionResourceTest, FixedPart) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Major 17 in the high word gives 0x00110000. Below, 49152 is 0xC000, the low word of the packed
  // version 0x1100C000.
  EXPECT_EQ(fixed->dwFileVersionMS, (17u << 16) | 0u);
  EXPECT_EQ(fixed->dwFileVersionLS, (0u << 16) | 49152u);
  EXPECT_EQ(fixed->dwProductVersionMS, (17u << 16) | 0u);
  EXPECT_EQ(fixed->dwProductVersionLS, (0u << 16) | 49152u);
  EXPECT_EQ(fixed->dwFileFlagsMask, static_cast<DWORD>(VS_FFI_FILEFLAGSMASK));
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST_F(tVersionResourceTest, Translation) {
  WORD* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1200);
}

TEST_F(tVersionResourceTest, Strings) {
  EXPECT_EQ(text("FileDescription"), "7730 Chassis Component");
  EXPECT_EQ(text("FileVersion"), "17.0.0f0");
  EXPECT_EQ(text("InternalName"), "QV7730 17.0.0f0");
  EXPECT_EQ(text("OriginalFilename"), "qv7730u.dll");
  EXPECT_EQ(text("ProductName"), "QV7730");
  EXPECT_EQ(text("ProductVersion"), "17.0.0f0");
  // regex_match must cover the whole text, so nothing may precede the date or follow the last
  // lowercase word.
  EXPECT_TRUE(std::regex_match(text("Comments"),
                               std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}, "
                                          "qv7730u/win32/i386/mingw/[a-z]+")))
      << text("Comments");
}

}  // namespace
}  // namespace nQVTest
