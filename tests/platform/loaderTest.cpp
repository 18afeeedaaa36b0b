/*
 * Loads small probe modules and checks, through the shared journal, when their static objects and
 * their DllMain run. Each probe writes entries such as "A:construct" and "A:attach" while the
 * loader works, and the tests compare the list after the loader calls. The journal is kept outside
 * the probes, so their last entries can still be read once they are unloaded. The process exit
 * test can't read it that way: it runs in a child and judges what the child prints.
 */
#include <cstdlib>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/win/qvWindows.h"
#include "tests/platform/probeJournal.h"
#include "tests/platform/probePaths.h"

namespace {

typedef std::vector<std::string> tTexts;

class tPlatformLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { probeJournalClear(); }
  // Clearing also forgets the refusing probe, so a refusal set in one test can't make loads fail
  // in the next.
  void TearDown() override { probeJournalClear(); }
};

TEST_F(tPlatformLoaderTest, StartUpBeforeAttachAndDetachBeforeExitHandlers) {
  const std::string path = probePath(QV_PROBE_A_FILE);
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, module);
  EXPECT_EQ((tTexts{"A:construct", "A:attach"}), probeJournalTexts());
  // DllMain got the handle LoadLibraryA gave, and could already ask for its
  // own path.
  EXPECT_EQ(static_cast<void*>(module), probeJournalAttachInstance("A"));
  EXPECT_EQ(path, probeJournalAttachPath("A"));
  char name[MAX_PATH];
  // The answer is the length without the terminator, hence exactly path.size().
  EXPECT_EQ(path.size(), GetModuleFileNameA(module, name, MAX_PATH));
  EXPECT_EQ(path, name);
  // The loader must notify on the thread that called it, not on a helper thread.
  for (const tJournalEntry& entry : probeJournalEntries())
    EXPECT_EQ(std::this_thread::get_id(), entry.thread);

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ((tTexts{"A:construct", "A:attach", "A:detach", "A:destruct"}), probeJournalTexts());
  // Gone from the loader as well.
  EXPECT_EQ(0u, GetModuleFileNameA(module, name, MAX_PATH));
  EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(tPlatformLoaderTest, RefusedAttachIsUndoneAndTheLoadFails) {
  probeJournalSetRefusingProbe("A");
  EXPECT_EQ(nullptr, LoadLibraryA(probePath(QV_PROBE_A_FILE).c_str()));
  // A refused attach leaves 1114, which sets it apart from 126 for a missing module and 127 for a
  // missing function.
  EXPECT_EQ(1114u, GetLastError());
  EXPECT_EQ((tTexts{"A:construct", "A:attach", "A:detach", "A:destruct"}), probeJournalTexts());

  // The module was really unloaded: a new load starts it up afresh.
  probeJournalClear();
  HMODULE module = LoadLibraryA(probePath(QV_PROBE_A_FILE).c_str());
  ASSERT_NE(nullptr, module);
  EXPECT_EQ((tTexts{"A:construct", "A:attach"}), probeJournalTexts());
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(tPlatformLoaderTest, SecondLoadCountsAReference) {
  const std::string path = probePath(QV_PROBE_A_FILE);
  HMODULE first = LoadLibraryA(path.c_str());
  HMODULE second = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, second);
  EXPECT_EQ((tTexts{"A:construct", "A:attach"}), probeJournalTexts());
  // Two loads count two references. The first release only takes the count to one, so the journal
  // must not change until the second.
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ((tTexts{"A:construct", "A:attach"}), probeJournalTexts());
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ((tTexts{"A:construct", "A:attach", "A:detach", "A:destruct"}), probeJournalTexts());
}

TEST_F(tPlatformLoaderTest, BareNameIsFoundBesideTheProgram) {
  HMODULE module = LoadLibraryA(QV_PROBE_A_FILE);
  ASSERT_NE(nullptr, module);
  // The name was given without a directory, yet the module sees its full path.
  EXPECT_EQ(probePath(QV_PROBE_A_FILE), probeJournalAttachPath("A"));
  EXPECT_NE(nullptr, GetProcAddress(module, "DllMain"));
  EXPECT_EQ(nullptr, GetProcAddress(module, "noSuchFunction"));
  EXPECT_EQ(127u, GetLastError());
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(tPlatformLoaderTest, ModuleWithoutDllMainJustLoads) {
  HMODULE module = LoadLibraryA(probePath(QV_PROBE_JOURNAL_FILE).c_str());
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(nullptr, GetProcAddress(module, "DllMain"));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(probeJournalTexts().empty());
}

// The journal dies with the child, which echoes it to standard error.
void exitWithBothProbesLoaded() {
  // The echo must be on before the first load, or A's first lines would be missing from the
  // output.
  probeJournalEchoToStandardError();
  if (!LoadLibraryA(probePath(QV_PROBE_A_FILE).c_str())) std::_Exit(2);
  if (!LoadLibraryA(probePath(QV_PROBE_B_FILE).c_str())) std::_Exit(2);
  // std::exit runs the exit handlers under test. std::_Exit above skips them, and its code 2 makes
  // the death test fail.
  std::exit(0);
}

TEST(PlatformLoaderDeathTest, ProcessExitDetachesLoadedModulesLastFirst) {
  // Each module's exit handlers follow its own detach.
  EXPECT_EXIT(exitWithBothProbesLoaded(), ::testing::ExitedWithCode(0),
              "A:construct\nA:attach\nB:construct\nB:attach\n"
              "B:detach\nB:destruct\nA:detach\nA:destruct\n");
}

TEST_F(tPlatformLoaderTest, MissingModuleIsNotFound) {
  EXPECT_EQ(nullptr, LoadLibraryA(probePath("libqvNoSuchModule.so").c_str()));
  EXPECT_EQ(126u, GetLastError());
  // A null name and a null handle are answered with failure, not a crash.
  EXPECT_EQ(nullptr, LoadLibraryA(nullptr));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
