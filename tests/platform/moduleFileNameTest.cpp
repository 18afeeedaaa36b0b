/*
 * Checks GetModuleFileNameA against the path that /proc/self/exe gives for the running program, so
 * the expected value doesn't come from the function under test. Covered are the full path, paths
 * cut to a small buffer, and failures.
 */
#include <unistd.h>
#include <climits>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include "platform/win/qvWindows.h"
#include "platform/win/qvwinObserver.h"

namespace {

// readlink writes no terminator, so the string is built from the returned length. A failure gives
// an empty string.
std::string executable() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

class tPlatformModuleFileNameTest : public ::testing::Test {
 protected:
  void TearDown() override { nQVWINObserver::setModuleFileNameFails(false); }
};

TEST_F(tPlatformModuleFileNameTest, NullHandleGivesTheProgram) {
  char path[PATH_MAX];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  EXPECT_EQ(executable(), path);
  EXPECT_EQ(std::strlen(path), length);
}

TEST_F(tPlatformModuleFileNameTest, CutsToTheBufferAndAnswersItsSize) {
  const std::string full = executable();
  ASSERT_GT(full.size(), 5u);
  const struct {
    DWORD size;
    DWORD answer;
    std::string text;
  } cases[] = {
      {1, 1, ""},
      {5, 5, full.substr(0, 4)},
      {static_cast<DWORD>(full.size()), static_cast<DWORD>(full.size()),
       full.substr(0, full.size() - 1)},
      {static_cast<DWORD>(full.size() + 1), static_cast<DWORD>(full.size()), full},
  };
  // The terminator takes one place of the buffer. For a path of 20 characters, sizes 20 and 21
  // both answer 20, but the first loses the last character and the second holds them all.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Four extra marks behind the stated size show any write beyond it.
    std::string buffer(c.size + 4, '#');
    EXPECT_EQ(c.answer, GetModuleFileNameA(nullptr, &buffer[0], c.size));
    EXPECT_EQ(c.text, buffer.c_str());
    EXPECT_EQ(std::string(4, '#'), buffer.substr(c.size));  // nothing past the buffer
  }
}

TEST_F(tPlatformModuleFileNameTest, FailsForUnknownHandlesAndWhenTold) {
  char path[PATH_MAX] = "kept";
  int notAModule = 0;
  // The address of a local variable is a non-null handle that belongs to no loaded module.
  EXPECT_EQ(0u, GetModuleFileNameA(reinterpret_cast<HMODULE>(&notAModule), path, sizeof(path)));
  nQVWINObserver::setModuleFileNameFails(true);
  EXPECT_EQ(0u, GetModuleFileNameA(nullptr, path, sizeof(path)));
  nQVWINObserver::setModuleFileNameFails(false);
  EXPECT_NE(0u, GetModuleFileNameA(nullptr, path, sizeof(path)));
}

}  // namespace
