/*
 * Tests Windows file calls carried out on the local file system, with a temporary folder mapped as
 * drive C. The tests create files there through ordinary paths and then reach them through Windows
 * paths. The observer's call counters are read at the start of a test and compared as differences,
 * because the fixture does not reset them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include "platform/win/qvCrt.h"
#include "platform/win/qvWindows.h"
#include "platform/win/qvwinObserver.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder that stands for drive C.
class tPlatformFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, which then
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "qvwinXXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root = pattern;
    fs::create_directories(root / "WINDOWS");
    nQVWINObserver::setDriveRoot('C', root.c_str());
  }
  // The drive is unmapped before its folder is deleted, so no mapping points at a missing path.
  // The Windows directory is cleared too, since one test sets it and that same test expects none
  // at its start.
  void TearDown() override {
    nQVWINObserver::setDriveRoot('C', nullptr);
    nQVWINObserver::setWindowsDirectory(nullptr);
    fs::remove_all(root);
  }

  // The folder part of the path must already exist; SetUp provides WINDOWS. The temporary stream
  // closes at the end of its statement, so the content is written before the path is returned.
  fs::path writeFile(const char* relative, const std::string& content) {
    fs::path path = root / relative;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path root;
};

uint64_t ticksOf(const FILETIME& time) {
  // The high half is widened first, because shifting a 32-bit value by 32 is undefined.
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

TEST_F(tPlatformFilesTest, FindFirstFileGivesWriteTimeAsFileTime) {
  const fs::path file = writeFile("WINDOWS/pxiesys.ini", "[Chassis1Slot1]\n");
  // A tick is 100 nanoseconds, so the expected value is 116444736000000000 + seconds * 10000000 +
  // nanoseconds / 100. In the third case the nanoseconds add 1234567 ticks, the fraction 89 being
  // dropped.
  const struct {
    time_t seconds;
    long nanoseconds;
    uint64_t ticks;
  } cases[] = {
      {0, 0, 116444736000000000ull},   // 1970-01-01 in ticks since 1601
      {1, 99, 116444736010000000ull},  // below one tick is dropped
      {1700000000, 123456789, 133444736001234567ull},
      {4102444800, 500, 157469184000000005ull},  // 2100-01-01, past 32-bit seconds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The first entry is the access time and the second the write time. Both are equal, so one
    // expected value serves both fields.
    const struct timespec times[2] = {{c.seconds, c.nanoseconds}, {c.seconds, c.nanoseconds}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, file.c_str(), times, 0));
    WIN32_FIND_DATAA data;
    // The fill pattern makes a field that the call leaves unwritten fail the checks instead of
    // passing as zero.
    std::memset(&data, 0xEE, sizeof(data));
    HANDLE search = FindFirstFileA("C:\\WINDOWS\\pxiesys.ini", &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    EXPECT_EQ(c.ticks, ticksOf(data.ftLastWriteTime));
    EXPECT_EQ(c.ticks, ticksOf(data.ftLastAccessTime));
    EXPECT_STREQ("pxiesys.ini", data.cFileName);
    // The section header is 15 characters long, and the line feed makes 16.
    EXPECT_EQ(16u, data.nFileSizeLow);
    EXPECT_EQ(0u, data.nFileSizeHigh);
    // Bit 0x10 marks a directory in Windows file attributes.
    EXPECT_EQ(0u, data.dwFileAttributes & 0x10);
    EXPECT_TRUE(FindClose(search));
  }
}

TEST_F(tPlatformFilesTest, FindFirstFileOfMissingOrFolder) {
  const uint32_t calls = nQVWINObserver::findFirstFileCount();
  WIN32_FIND_DATAA data;
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileA("C:\\WINDOWS\\missing.ini", &data));
  // 2 is the Windows code for a file that was not found.
  EXPECT_EQ(2u, GetLastError());
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));

  HANDLE folder = FindFirstFileA("C:\\WINDOWS", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, folder);
  EXPECT_STREQ("WINDOWS", data.cFileName);
  EXPECT_NE(0u, data.dwFileAttributes & 0x10);
  EXPECT_TRUE(FindClose(folder));
  EXPECT_FALSE(FindClose(folder));  // a handle closes once
  // The failed search counts as well as the successful one.
  EXPECT_EQ(calls + 2, nQVWINObserver::findFirstFileCount());
}

TEST_F(tPlatformFilesTest, CrtOpenFileMapsThePath) {
  writeFile("WINDOWS/a.ini", "key=value");
  const uint32_t opens = nQVWINObserver::openFileCount();
  FILE* file = crtOpenFile("C:\\WINDOWS\\a.ini", "rb");
  ASSERT_NE(nullptr, file);
  char text[16] = "";
  // Up to 16 bytes are requested and 9 exist; the zeros already in the array end the string for
  // the next check.
  EXPECT_EQ(9u, std::fread(text, 1, sizeof(text), file));
  EXPECT_STREQ("key=value", text);
  std::fclose(file);
  EXPECT_EQ(nullptr, crtOpenFile("C:\\WINDOWS\\none.ini", "rb"));
  EXPECT_EQ(opens + 2, nQVWINObserver::openFileCount());
}

// Only plain files open, and nothing waits: a FIFO without a writer, a
// device and a folder are refused at once, as Windows refuses what is not a
// file. The mode still means what fopen's does.
TEST_F(tPlatformFilesTest, CrtOpenFileOpensOnlyPlainFiles) {
  ASSERT_EQ(0, mkfifo((root / "WINDOWS/fifo").c_str(), 0600));
  fs::create_directories(root / "WINDOWS/folder");
  // Lets the cases name devices through a Windows path.
  nQVWINObserver::setDriveRoot('D', "/dev");
  // The error codes tell the reasons apart: a FIFO or device, a folder, a missing file, a bad
  // mode. The file a.ini does not exist yet, so EINVAL in the last case shows that the mode is
  // judged before the missing file is reported.
  const struct {
    const char* path;
    const char* mode;
    int error;
  } refused[] = {
      {"C:\\WINDOWS\\fifo", "rb", EACCES},
      {"C:\\WINDOWS\\fifo", "r+b", EACCES},
      {"D:\\zero", "rb", EACCES},
      {"D:\\null", "wb", EACCES},
      {"C:\\WINDOWS\\folder", "rb", EISDIR},
      {"C:\\WINDOWS\\folder", "wb", EISDIR},
      {"C:\\WINDOWS\\none.ini", "rb", ENOENT},
      {"C:\\WINDOWS\\a.ini", "q", EINVAL},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.path) + " " + c.mode);
    // Cleared so that the previous case's error cannot pass for this one.
    errno = 0;
    EXPECT_EQ(nullptr, crtOpenFile(c.path, c.mode));
    EXPECT_EQ(c.error, errno);
  }
  // TearDown unmaps only drive C, so drive D is released here.
  nQVWINObserver::setDriveRoot('D', nullptr);

  writeFile("WINDOWS/a.ini", "old text");
  FILE* file = crtOpenFile("C:\\WINDOWS\\a.ini", "wb");  // truncates
  ASSERT_NE(nullptr, file);
  std::fputs("new", file);
  std::fclose(file);
  file = crtOpenFile("C:\\WINDOWS\\a.ini", "ab");
  ASSERT_NE(nullptr, file);
  std::fputs("er", file);
  std::fclose(file);
  file = crtOpenFile("C:\\WINDOWS\\a.ini", "rb");
  ASSERT_NE(nullptr, file);
  char text[16] = "";
  // Had the old text not been truncated, the file would now read "new texter", which is 10 bytes.
  EXPECT_EQ(5u, std::fread(text, 1, sizeof(text), file));
  EXPECT_STREQ("newer", text);
  // The descriptor blocks again: a plain file reads as it always does.
  EXPECT_EQ(0, fcntl(fileno(file), F_GETFL) & O_NONBLOCK);
  std::fclose(file);
}

TEST_F(tPlatformFilesTest, WindowsDirectoryFollowsTheBufferRules) {
  const uint32_t calls = nQVWINObserver::windowsDirectoryCount();
  char buffer[32];
  EXPECT_EQ(0u, GetWindowsDirectoryA(buffer, sizeof(buffer)));  // none set

  nQVWINObserver::setWindowsDirectory("C:\\WINDOWS");  // 10 characters
  // The path needs 11 bytes with its terminator. Sizes 0 and 10 are too small: the buffer is left
  // alone and the answer is the size needed, 11. Once it fits, the answer is the length without
  // the terminator, 10.
  const struct {
    UINT size;
    UINT answer;
    const char* buffer;  // what the buffer holds afterwards
  } cases[] = {
      {0, 11, "untouched"},
      {10, 11, "untouched"},
      {11, 10, "C:\\WINDOWS"},
      {32, 10, "C:\\WINDOWS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(c.answer, GetWindowsDirectoryA(buffer, c.size));
    EXPECT_STREQ(c.buffer, buffer);
  }
  EXPECT_EQ(11u, GetWindowsDirectoryA(nullptr, 0));
  // Six calls: one before a directory was set, four from the table and one with a null buffer.
  EXPECT_EQ(calls + 6, nQVWINObserver::windowsDirectoryCount());
}

}  // namespace
