#include "ini/iniLoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ini/internal/iniHeapSeam.h"
#include "tests/ini/iniTestSupport.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

using nQVTest::describe;
using nQVTest::describeAll;
using nQVTest::makeDocument;
using nQVTest::memoryRead;
using nQVTest::tDocumentPtr;
using nQVTest::tHeapCheckedTest;
using nQVTest::tMemorySource;
using nQVTest::tTempFolder;

// 2001-09-09 01:46:40 UTC as a FILETIME.
constexpr uint64_t kKnownFileTime = (1000000000ull + 11644473600ull) * 10000000ull;

// Sets a file's last-write time to knownFileTime.
void setKnownWriteTime(const std::string& path) {
#if defined(_WIN32)
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(kKnownFileTime & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(kKnownFileTime >> 32);
  ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
#else
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
}

// The read end of a pipe that holds `bytes` and whose writer is closed:
// a stream that cannot be positioned, on both flavours.
FILE* readEndOfPipeHolding(const std::string& bytes) {
  int ends[2];
#if defined(_WIN32)
  if (_pipe(ends, 4096, _O_BINARY) != 0) return nullptr;
  const bool written = _write(ends[1], bytes.data(), static_cast<unsigned>(bytes.size())) ==
                       static_cast<int>(bytes.size());
  _close(ends[1]);
  FILE* file = written ? _fdopen(ends[0], "rb") : nullptr;
  if (!file) _close(ends[0]);
#else
  if (pipe(ends) != 0) return nullptr;
  const bool written =
      write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(ends[1]);
  FILE* file = written ? fdopen(ends[0], "rb") : nullptr;
  if (!file) close(ends[0]);
#endif
  return file;
}

// Something at `path` that exists and that opening for reading refuses:
// natively a socket file (permission bits don't stop root), on Windows a
// file held open without sharing.
class tUnopenableFile {
 public:
  explicit tUnopenableFile(const std::string& path) {
#if defined(_WIN32)
    {
      FILE* file = std::fopen(path.c_str(), "wb");
      if (file) std::fclose(file);
    }
    _handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    _ready = _handle != INVALID_HANDLE_VALUE;
#else
    _socket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    _ready = _socket >= 0 && path.size() < sizeof address.sun_path;
    if (_ready) {
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      _ready = bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
#endif
  }
  ~tUnopenableFile() {
#if defined(_WIN32)
    if (_handle != INVALID_HANDLE_VALUE) CloseHandle(_handle);
#else
    if (_socket >= 0) close(_socket);
#endif
  }
  bool ready() const { return _ready; }

 private:
  bool _ready = false;
#if defined(_WIN32)
  HANDLE _handle = INVALID_HANDLE_VALUE;
#else
  int _socket = -1;
#endif
};

class tIniLoadTest : public tHeapCheckedTest {
 protected:
  void SetUp() override {
    tHeapCheckedTest::SetUp();
    document = makeDocument();
    ASSERT_TRUE(document);
    previousPath = folder.write("previous.ini", "[Old]\nx=1\n");
    ASSERT_EQ(iniLoadFile(document.get(), previousPath.c_str()), 0);
    previous = describeAll(document.get());
    previousTime = document->lastWriteTime;
  }
  void TearDown() override {
    document.reset();
    tHeapCheckedTest::TearDown();
  }
  // The document still holds what the previous load gave it.
  void expectUnchanged() const {
    EXPECT_EQ(describeAll(document.get()), previous);
    EXPECT_EQ(document->path, previousPath);
    EXPECT_EQ(document->lastWriteTime, previousTime);
  }
  tTempFolder folder;
  tDocumentPtr document;
  std::string previousPath;
  std::string previous;
  uint64_t previousTime = 0;
};

TEST_F(tIniLoadTest, aLoadRecordsThePathAndTheLastWriteTime) {
  const std::string path =
      folder.write("system.ini", "[Chassis1Slot1]\r\nAddressInfo = \"PXI1::0-1\" \r\n");
  setKnownWriteTime(path);
  ASSERT_EQ(iniLoadFile(document.get(), path.c_str()), 0);
  EXPECT_EQ(describe(document.get()), "[Chassis1Slot1]@1\nAddressInfo=PXI1::0-1@2 q=34\n");
  EXPECT_EQ(document->path, path);
  EXPECT_EQ(document->lastWriteTime, kKnownFileTime);
}

TEST_F(tIniLoadTest, aPathLongerThan255CharactersIsLoadedAndCutInThePathField) {
  std::filesystem::path deep = folder.path();
  while (deep.string().size() < 300) deep /= std::string(60, 'd');
  std::filesystem::create_directories(deep);
  const std::string path = (deep / "long.ini").string();
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[Deep]\n", file);
    std::fclose(file);
  }
  ASSERT_GT(path.size(), 255u);
  ASSERT_EQ(iniLoadFile(document.get(), path.c_str()), 0);
  EXPECT_EQ(describe(document.get()), "[Deep]@1\n");
  EXPECT_EQ(std::string(document->path), path.substr(0, 255));
}

// Whatever way the search finds nothing at the path, nothing is there:
// the same -22 on both flavours, although Windows tells a missing file, a
// missing folder, a file in place of a folder and an impossible name apart.
TEST_F(tIniLoadTest, aPathAtWhichNothingIsFoundLeavesTheDocumentAlone) {
  folder.write("file.ini", "[S]\n");
  const struct {
    const char* name;
    std::filesystem::path path;
  } cases[] = {
      {"a missing file", folder.path() / "missing.ini"},
      {"a missing folder on the way", folder.path() / "missing" / "x.ini"},
      {"through a file", folder.path() / "file.ini" / "x.ini"},
      {"through a file, deeper", folder.path() / "file.ini" / "sub" / "x.ini"},
      {"a name no Windows file has", folder.path() / "bad|name.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(iniLoadFile(document.get(), c.path.string().c_str()), iniErrNoFile) << c.name;
    expectUnchanged();
  }
  EXPECT_EQ(iniLoadFile(document.get(), nullptr), iniErrNoFile);
  expectUnchanged();
  EXPECT_EQ(iniLoadFile(document.get(), ""), iniErrNoFile);
  expectUnchanged();
}

TEST_F(tIniLoadTest, aFileThatExistsButCannotBeOpenedLeavesTheDocumentAlone) {
  const std::string path = (folder.path() / "held.ini").string();
  tUnopenableFile unopenable(path);
  ASSERT_TRUE(unopenable.ready());
  EXPECT_EQ(iniLoadFile(document.get(), path.c_str()), -5001);
  expectUnchanged();
}

TEST_F(tIniLoadTest, aFolderExistsButCannotBeOpenedAsAFile) {
  const std::filesystem::path inner = folder.path() / "pxiesys.ini";
  std::filesystem::create_directories(inner);
  EXPECT_EQ(iniLoadFile(document.get(), inner.string().c_str()), -5001);
  expectUnchanged();
}

TEST_F(tIniLoadTest, noDocumentIsOutOfMemory) {
  EXPECT_EQ(iniLoadFile(nullptr, previousPath.c_str()), -12);
  FILE* file = std::fopen(previousPath.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(iniLoadStream(nullptr, file), -12);
  std::fclose(file);
}

TEST_F(tIniLoadTest, aReaderThatCannotBeAllocatedLeavesTheDocumentAlone) {
  const std::string path = folder.write("new.ini", "[New]\n");
  for (uint64_t refused = 1; refused <= 2; ++refused) {
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(iniLoadFile(document.get(), path.c_str()), -12);
    expectUnchanged();
  }
}

// A stream that cannot be positioned: its mark is still checked first, on
// the bytes where it stands, so a refused encoding is refused as such; any
// other stream of that kind gives the positioning failure.
TEST_F(tIniLoadTest, aStreamThatCannotBePositionedIsCheckedForItsMarkFirst) {
  const struct {
    const char* name;
    std::string bytes;
    int32_t result;
  } cases[] = {
      {"utf16LittleEndian", std::string("\xFF\xFE[\0S\0]\0", 8), iniErrUnsupportedEncoding},
      {"utf16BigEndian", std::string("\xFE\xFF\0[\0S\0]", 8), iniErrUnsupportedEncoding},
      {"utf32LittleEndian", std::string("\xFF\xFE\0\0[\0\0\0", 8), iniErrUnsupportedEncoding},
      {"utf8", "\xEF\xBB\xBF[S]\n", iniErrPositionFailed},
      {"noMark", "[S]\nk=v\n", iniErrPositionFailed},
      {"empty", "", iniErrPositionFailed},
  };
  for (const auto& c : cases) {
    FILE* pipeFile = readEndOfPipeHolding(c.bytes);
    ASSERT_NE(pipeFile, nullptr) << c.name;
    EXPECT_EQ(iniLoadStream(document.get(), pipeFile), c.result) << c.name;
    std::fclose(pipeFile);
    expectUnchanged();
  }
}

#if !defined(_WIN32)
// A terminal cannot be positioned either, but reading its mark would wait
// for its user: it is not read, even with a UTF-16 mark typed ahead.
TEST_F(tIniLoadTest, aTerminalThatCannotBePositionedIsNotRead) {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(controller, 0);
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  struct termios mode;
  ASSERT_EQ(tcgetattr(terminal, &mode), 0);
  cfmakeraw(&mode);
  ASSERT_EQ(tcsetattr(terminal, TCSANOW, &mode), 0);
  ASSERT_EQ(write(controller, "\xFF\xFE[\0S\0]\0", 8), 8);
  // The terminal's side has the bytes only once the line discipline has
  // passed them on, which a busy machine may do later.
  int typed = 0;
  for (int wait = 0; wait < 100 && typed < 8; ++wait) {
    struct pollfd ready = {terminal, POLLIN, 0};
    poll(&ready, 1, 50);
    ASSERT_EQ(ioctl(terminal, FIONREAD, &typed), 0);
  }
  ASSERT_EQ(typed, 8);
  FILE* file = fdopen(terminal, "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(iniLoadStream(document.get(), file), iniErrPositionFailed);
  expectUnchanged();
  // What was typed is still there: the load read none of it.
  int pending = 0;
  ASSERT_EQ(ioctl(terminal, FIONREAD, &pending), 0);
  EXPECT_EQ(pending, 8);
  std::fclose(file);
  close(controller);
}
#endif

// A stream handed over part-way through its file: the mark is still the
// one at the start of the file, and the content is read from after it.
TEST_F(tIniLoadTest, aStreamIsReadFromTheStartOfItsFileWhereverItStands) {
  const struct {
    const char* name;
    std::string bytes;
    long standing;
    int32_t result;
    std::string expected;
  } cases[] = {
      // Refused first, while the document still holds the previous load.
      {"utf16MarkBehind", std::string("\xFF\xFE[\0S\0]\0", 8), 2, -3, ""},
      {"utf8MarkBehind", "\xEF\xBB\xBF[S]\nk=v\n", 3, 0, "[S]@1\nk=v@2\nbad@-1 last@-1\n"},
      {"utf8MarkPartlyBehind", "\xEF\xBB\xBF[S]\nk=v\n", 1, 0, "[S]@1\nk=v@2\nbad@-1 last@-1\n"},
      {"noMarkAtTheEnd", "[S]\nk=v\n", 8, 0, "[S]@1\nk=v@2\nbad@-1 last@-1\n"}};
  for (const auto& c : cases) {
    const std::string path = folder.write("standing.ini", c.bytes);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << c.name;
    ASSERT_EQ(std::fseek(file, c.standing, SEEK_SET), 0) << c.name;
    EXPECT_EQ(iniLoadStream(document.get(), file), c.result) << c.name;
    std::fclose(file);
    if (c.result == 0)
      EXPECT_EQ(describeAll(document.get()), c.expected) << c.name;
    else
      expectUnchanged();
  }
}

// A stream that reports the start of its file can still hide it: its
// end-of-file flag set (it met the end while the file was empty, and the
// file has grown since), or a byte pushed back with ungetc. The load reads
// the file itself, from its start, either way.
TEST_F(tIniLoadTest, aStreamAtItsEndOrWithAPushedBackByteIsReadFromItsFile) {
  const std::string expected = "[S]@1\nk=v@2\nbad@-1 last@-1\n";
  {
    const std::string path = folder.write("ended.ini", "");
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), EOF);
    ASSERT_TRUE(std::feof(file));
    folder.write("ended.ini", "\xEF\xBB\xBF[S]\nk=v\n");
    EXPECT_EQ(iniLoadStream(document.get(), file), 0);
    std::fclose(file);
    EXPECT_EQ(describeAll(document.get()), expected);
  }
  {
    const std::string path = folder.write("pushed.ini", "\xEF\xBB\xBF[S]\nk=v\n");
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fgetc(file), 0xEF);
    ASSERT_EQ(std::ungetc('X', file), 'X');
    EXPECT_EQ(iniLoadStream(document.get(), file), 0);
    std::fclose(file);
    EXPECT_EQ(describeAll(document.get()), expected);
  }
}

struct tByteOrderCase {
  const char* name;
  std::string bytes;
  int32_t result;
  std::string expected;  // the document after a load that succeeded
};
void PrintTo(const tByteOrderCase& c, std::ostream* out) { *out << c.name; }

class tIniByteOrderTest : public tIniLoadTest,
                          public ::testing::WithParamInterface<tByteOrderCase> {};

TEST_P(tIniByteOrderTest, decidesByTheLeadingBytes) {
  const tByteOrderCase& c = GetParam();
  const std::string path = folder.write("bom.ini", c.bytes);
  EXPECT_EQ(iniLoadFile(document.get(), path.c_str()), c.result);
  if (c.result != 0) {
    expectUnchanged();
    // The file was closed: it can be removed and written again.
    EXPECT_TRUE(std::filesystem::remove(path));
  } else {
    EXPECT_EQ(describeAll(document.get()), c.expected);
    EXPECT_EQ(document->path, path);
  }
}

// The same bytes over a caller's read callback, one byte a call: the mark
// is found across the calls, and what follows it is the same document.
TEST_P(tIniByteOrderTest, aCallbackDeliveringByteByByteLoadsTheSame) {
  const tByteOrderCase& c = GetParam();
  tMemorySource source;
  source.bytes = c.bytes;
  source.chunk = 1;
  EXPECT_EQ(iniLoadRead(document.get(), &source, memoryRead, nullptr), c.result);
  if (c.result != 0)
    expectUnchanged();
  else
    EXPECT_EQ(describeAll(document.get()), c.expected);
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    ini, tIniByteOrderTest,
    ::testing::Values(
        tByteOrderCase{"utf32BigEndian", kNul + kNul + "\xFE\xFF" + kNul + kNul + kNul + "[", -3,
                       ""},
        tByteOrderCase{"utf32LittleEndian", "\xFF\xFE" + kNul + kNul + "[" + kNul + kNul + kNul, -3,
                       ""},
        tByteOrderCase{"utf16LittleEndian", "\xFF\xFE[" + kNul + "S" + kNul + "]" + kNul, -3, ""},
        tByteOrderCase{"utf16BigEndian", "\xFE\xFF" + kNul + "[" + kNul + "S" + kNul + "]", -3, ""},
        tByteOrderCase{"utf16LittleEndianAlone", "\xFF\xFE", -3, ""},
        tByteOrderCase{"utf16BigEndianThreeBytes", "\xFE\xFFx", -3, ""},
        tByteOrderCase{"utf8Skipped", "\xEF\xBB\xBF[S]\nk=v\n", 0,
                       "[S]@1\nk=v@2\nbad@-1 last@-1\n"},
        tByteOrderCase{"utf8Alone", "\xEF\xBB\xBF", 0, "bad@-1 last@-1\n"},
        tByteOrderCase{"utf8ThenAbsorbedLf", "\xEF\xBB\xBF\n[S]", 0, "[S]@1\nbad@-1 last@-1\n"},
        tByteOrderCase{"utf8Twice", "\xEF\xBB\xBF\xEF\xBB\xBF[S]", 0, "bad@1 last@-1\n"},
        tByteOrderCase{"partialUtf8Mark", "\xEF\xBB", 0, "bad@1 last@-1\n"},
        tByteOrderCase{"utf32BigEndianCut", kNul + kNul + "\xFE", 0, "bad@1 last@-1\n"},
        tByteOrderCase{"noMark", "[S]\n", 0, "[S]@1\nbad@-1 last@-1\n"},
        tByteOrderCase{"oneByte", "x", 0, "bad@1 last@-1\n"},
        tByteOrderCase{"empty", "", 0, "bad@-1 last@-1\n"}));

// Refuses each allocation of one load in turn, and checks every time that
// the load gives -12, that the document holds one of the states the load
// passes through, in the order it passes through them, and that disposing
// of the document gives every block back.
class tIniAllocationSweepTest : public tHeapCheckedTest {
 protected:
  static const std::vector<std::string>& lines() {
    static const std::vector<std::string> all = {
        "; system description",          // 1
        "[Alpha]",                       // 2
        "name = \"first\"",              // 3
        "Desc Line1 = ab",               // 4
        "Desc Line2 = cd",               // 5
        "[Beta]",                        // 6
        "key=" + std::string(300, 'v'),  // 7: grows the line buffers
        "name=one",                      // 8
        "[alpha]",                       // 9: continues Alpha
        "name = second",                 // 10: replaces Alpha's name
        "Note Line1 = x",                // 11
        "Note Line2 = y",                // 12
    };
    return all;
  }
  static std::string text(size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += lines()[i] + "\n";
    return joined;
  }
  // A reference load of `text` through a memory reader: the read fails
  // right after the first `lines` lines when `lines` is set, and allocation
  // `refused` (counted from the start of the parse) is refused when set.
  struct tReference {
    tDocumentPtr document;
    int32_t result;
    uint64_t allocations;  // the parse's allocations
  };
  static tReference reference(size_t count, bool failAfter, uint64_t refused) {
    tReference made{makeDocument(), 0, 0};
    tMemorySource source;
    source.bytes = text(count);
    if (failAfter) source.failOnCall = count == 0 ? 1 : 2;
    tLineReader* reader = lineReaderCreateWithCallback(&source, memoryRead);
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    made.result = iniParse(made.document.get(), reader);
    made.allocations = iniHeapAllocationCount();
    iniHeapResetCounters();
    lineReaderDispose(reader);
    return made;
  }
  // The document after the first `count` lines, before any merge.
  static std::string afterLines(size_t count) {
    const tReference made = reference(count, true, 0);
    EXPECT_EQ(made.result, -5002);
    return describeAll(made.document.get());
  }
  // The document when the load of the first `count` lines ran out of memory
  // at the allocation that follows the first `after` of its parse.
  static std::string refusedAfter(size_t count, uint64_t after) {
    const tReference made = reference(count, false, after + 1);
    EXPECT_EQ(made.result, -12);
    return describeAll(made.document.get());
  }
};

TEST_F(tIniAllocationSweepTest, everyRefusedAllocationEndsTheLoadCleanly) {
  tTempFolder folder;
  const std::string previousPath = folder.write("previous.ini", "[Old]\nx=1\n");
  const std::string path = folder.write("sweep.ini", text(lines().size()));

  // The states in the order a load passes through them.
  std::vector<std::string> states;
  {
    tDocumentPtr previous = makeDocument();
    ASSERT_EQ(iniLoadFile(previous.get(), previousPath.c_str()), 0);
    states.push_back(describeAll(previous.get()));
  }
  const uint64_t parseOfAll = reference(lines().size(), true, 0).allocations;
  for (size_t count = 0; count <= lines().size(); ++count) {
    if (count == 10) {
      // Line 10 repeats a tag, and the copy of its new value is the first
      // allocation it makes.
      states.push_back(refusedAfter(10, reference(9, true, 0).allocations));
    }
    states.push_back(afterLines(count));
  }
  // The merge, after every line was read, ran out of memory at the second
  // run (the first run takes the joined value and the base tag).
  states.push_back(refusedAfter(lines().size(), parseOfAll + 2));
  const std::string loaded =
      "[Alpha]@9\nname=second@10\nDesc=abcd@4\nNote=xy@11\n[Beta]@6\nkey=" + std::string(300, 'v') +
      "@7\nname=one@8\nbad@-1 last@3\n";

  size_t reached = 0;
  for (uint64_t refused = 1;; ++refused) {
    SCOPED_TRACE("allocation " + std::to_string(refused));
    const int64_t liveBefore = iniHeapLiveBlocks();
    tDocumentPtr document = makeDocument();
    ASSERT_TRUE(document);
    ASSERT_EQ(iniLoadFile(document.get(), previousPath.c_str()), 0);
    const uint64_t previousTime = document->lastWriteTime;
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    const int32_t result = iniLoadFile(document.get(), path.c_str());
    const bool wasRefused = refused <= iniHeapAllocationCount();
    iniHeapResetCounters();
    if (!wasRefused) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(describeAll(document.get()), loaded);
      EXPECT_EQ(document->path, path);
      EXPECT_GT(refused, 20u);  // the sweep did cover the whole load
      break;
    }
    EXPECT_EQ(result, -12);
    EXPECT_EQ(document->path, previousPath);
    EXPECT_EQ(document->lastWriteTime, previousTime);
    const std::string state = describeAll(document.get());
    size_t index = reached;
    while (index < states.size() && states[index] != state) ++index;
    EXPECT_LT(index, states.size()) << "not a state the load passes through, or out of order:\n"
                                    << state;
    if (index < states.size()) reached = index;
    document.reset();
    EXPECT_EQ(iniHeapLiveBlocks(), liveBefore);
    ASSERT_LT(refused, 1000u);
  }
  // The sweep ended in the last state before success.
  EXPECT_EQ(reached, states.size() - 1);
}

}  // namespace

namespace {

// A failure of the callback while the mark is read ends the load with the
// callback's own code, as a failure while the lines are read does.
TEST_F(tIniLoadTest, aCallbackFailureIsTheLoadsResult) {
  constexpr int32_t kCallbackFailure = -7777;
  for (const int32_t failingCall : {1, 2, 3}) {
    tMemorySource source;
    source.bytes = "\xEF\xBB\xBF[S]\nk=v\n";
    source.chunk = 2;
    source.failOnCall = failingCall;
    source.failCode = kCallbackFailure;
    EXPECT_EQ(iniLoadRead(document.get(), &source, memoryRead, nullptr), kCallbackFailure)
        << "call " << failingCall;
  }
  EXPECT_EQ(iniLoadRead(nullptr, nullptr, memoryRead, nullptr), -12);
}

TEST(tIniResultText, namesEveryResultCode) {
  const struct {
    int32_t result;
    const char* text;
  } cases[] = {{0, "success"},
               {iniErrPositionFailed,
                "the file cannot be positioned at its start, where its byte-order mark is read"},
               {iniErrUnsupportedEncoding,
                "unsupported encoding: the file begins with a UTF-16 or UTF-32 byte-order mark"},
               {iniErrOutOfMemory, "out of memory"},
               {iniErrNoFile, "file not found"},
               {iniErrOpenFailed, "file exists but cannot be opened"},
               {iniErrReadFailed, "reading the file failed"},
               {-2, "not a result code of the INI library"},
               {1, "not a result code of the INI library"}};
  for (const auto& c : cases) EXPECT_STREQ(iniResultText(c.result), c.text) << c.result;
}

// An open stream read where it stands, as standard input is: a device is
// refused before any byte is read, a pipe (which cannot be positioned) and
// a file are loaded.
TEST_F(tIniLoadTest, anInputStreamRefusesADeviceAndReadsAPipeOrAFile) {
#if defined(_WIN32)
  const char* devices[] = {"NUL"};
#else
  const char* devices[] = {"/dev/null", "/dev/zero"};
#endif
  for (const char* device : devices) {
    FILE* file = std::fopen(device, "rb");
    ASSERT_NE(file, nullptr) << device;
    EXPECT_EQ(iniLoadInput(document.get(), file, nullptr), iniErrOpenFailed) << device;
    std::fclose(file);
    expectUnchanged();
  }
  EXPECT_EQ(iniLoadInput(document.get(), nullptr, nullptr), iniErrNoFile);
  EXPECT_EQ(iniLoadInput(nullptr, stdin, nullptr), iniErrOutOfMemory);

  const std::string path = folder.write("input.ini", "\xEF\xBB\xBF[S]\nk=v\n");
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(iniLoadInput(document.get(), file, nullptr), 0);
  std::fclose(file);
  EXPECT_EQ(describeAll(document.get()), "[S]@1\nk=v@2\nbad@-1 last@-1\n");
  // The stream names no file.
  EXPECT_EQ(document->path, previousPath);

  FILE* pipeFile = readEndOfPipeHolding("\xEF\xBB\xBF[P]\nk=v\n");
  ASSERT_NE(pipeFile, nullptr);
  EXPECT_EQ(iniLoadInput(document.get(), pipeFile, nullptr), 0);
  std::fclose(pipeFile);
  EXPECT_EQ(describeAll(document.get()), "[P]@1\nk=v@2\nbad@-1 last@-1\n");
}

#if !defined(_WIN32)
// A folder on the way that cannot be searched may hide the file: it cannot
// be opened, where a file missing from a searchable folder is not found.
// The loads run in a child without root's right to search any folder.
TEST_F(tIniLoadTest, aFileInAFolderThatCannotBeSearchedCannotBeOpened) {
  const std::filesystem::path locked = folder.path() / "locked";
  std::filesystem::create_directories(locked);
  const std::string lockedPath = folder.write("locked/pxiesys.ini", "[S]\n");
  const std::string missingPath = (folder.path() / "missing.ini").string();
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  constexpr uid_t kNobody = 65534;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    tIniDocument* loaded = iniCreateDocument();
    const bool locks = iniLoadFile(loaded, lockedPath.c_str()) == iniErrOpenFailed;
    const bool misses = iniLoadFile(loaded, missingPath.c_str()) == iniErrNoFile;
    _exit(locks && misses ? 0 : (locks ? 1 : 2));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the missing file, 2: the locked one, 3: no user";
}
#endif

}  // namespace
