/*
 * Threads are started, awaited and closed through the Win32 calls, and a shared journal shows what
 * happened on them. The probe modules write their load, thread and unload events into it, and
 * recordRun adds "run" between them. The fixture empties the journal around each test. Tests that
 * need a thread to stay alive hold it in waitForRelease until gReleased is set.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "platform/win/qvWindows.h"
#include "tests/platform/probeJournal.h"
#include "tests/platform/probePaths.h"

namespace {

typedef std::vector<std::string> tTexts;

DWORD recordRun(LPVOID parameter) {
  probeJournalAdd("run");
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter));
}

class tPlatformThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { probeJournalClear(); }
  void TearDown() override { probeJournalClear(); }
};

TEST_F(tPlatformThreadTest, LoadedModulesHearOfThreadsInLoadOrderAndBack) {
  HMODULE a = LoadLibraryA(probePath(QV_PROBE_A_FILE).c_str());
  HMODULE b = LoadLibraryA(probePath(QV_PROBE_B_FILE).c_str());
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  // Drops whatever loading the two modules wrote, so that the comparison below starts with the new
  // thread.
  probeJournalClear();

  DWORD id = 0;
  HANDLE thread =
      CreateThread(nullptr, 0, recordRun, reinterpret_cast<LPVOID>(uintptr_t{42}), 0, &id);
  ASSERT_NE(nullptr, thread);
  EXPECT_NE(0u, id);
  // The journal may be read only after this wait, since the thread's detach entries are written as
  // it ends.
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, INFINITE));
  EXPECT_TRUE(CloseHandle(thread));

  const std::vector<tJournalEntry> entries = probeJournalEntries();
  EXPECT_EQ(
      (tTexts{"A:thread-attach", "B:thread-attach", "run", "B:thread-detach", "A:thread-detach"}),
      probeJournalTexts());
  // All on the new thread, none on this one.
  ASSERT_FALSE(entries.empty());
  for (const tJournalEntry& entry : entries) {
    EXPECT_EQ(entries.front().thread, entry.thread);
    EXPECT_NE(std::this_thread::get_id(), entry.thread);
  }

  probeJournalClear();
  // B goes first because it is freed first; each module reports its detach before its destruct.
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ((tTexts{"B:detach", "B:destruct", "A:detach", "A:destruct"}), probeJournalTexts());
}

TEST_F(tPlatformThreadTest, FreedModuleHearsNothingMore) {
  HMODULE a = LoadLibraryA(probePath(QV_PROBE_A_FILE).c_str());
  ASSERT_NE(nullptr, a);
  EXPECT_TRUE(FreeLibrary(a));
  // The module's own load and unload entries go, so anything beside "run" would come from a module
  // already freed.
  probeJournalClear();
  HANDLE thread = CreateThread(nullptr, 0, recordRun, nullptr, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, INFINITE));
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_EQ((tTexts{"run"}), probeJournalTexts());
}

// Written by the test's thread while the started one polls it, hence atomic. It must be false
// before CreateThread, or the thread could end at once.
std::atomic<bool> gReleased{false};

DWORD waitForRelease(LPVOID) {
  while (!gReleased) std::this_thread::yield();
  return 0;
}

TEST_F(tPlatformThreadTest, WaitTimesOutOnlyWhileTheThreadRuns) {
  gReleased = false;
  HANDLE thread = CreateThread(nullptr, 0, waitForRelease, nullptr, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  // A timeout of 0 polls without blocking; the thread cannot have ended, as gReleased is still
  // false.
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(thread, 0));
  gReleased = true;
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, INFINITE));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0));  // stays signalled
  EXPECT_TRUE(CloseHandle(thread));
  // The first close used the handle up, so a second one reports failure.
  EXPECT_FALSE(CloseHandle(thread));
  // A valid address that CreateThread never returned must be refused as a handle.
  int notAHandle = 0;
  EXPECT_EQ(WAIT_FAILED, WaitForSingleObject(&notAHandle, 0));
}

TEST_F(tPlatformThreadTest, HandleMayBeClosedBeforeTheThreadEnds) {
  gReleased = false;
  HANDLE thread =
      CreateThread(nullptr, std::size_t{64} * 1024, waitForRelease, nullptr, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  // Closing while the thread is still held shows that the handle's end does not depend on the
  // thread's.
  EXPECT_TRUE(CloseHandle(thread));
  gReleased = true;  // the thread ends and frees what it shares with the handle
}

}  // namespace
