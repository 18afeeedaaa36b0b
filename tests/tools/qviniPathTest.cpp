// Natively qvini opens the path its user typed as the host reads it: a
// colon after a first letter and a backslash are parts of a file's name
// there, not a drive and a separator of a Windows path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

namespace {

using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

#if !defined(_WIN32)
// Relative paths, as typed in the folder that holds the files.
class tWorkingFolder {
 public:
  explicit tWorkingFolder(const std::filesystem::path& folder)
      : _previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~tWorkingFolder() { std::filesystem::current_path(_previous); }
  tWorkingFolder(const tWorkingFolder&) = delete;
  tWorkingFolder& operator=(const tWorkingFolder&) = delete;

 private:
  std::filesystem::path _previous;
};

TEST(tQviniPathTest, opensTheHostFileThatThePathNames) {
  tTempFolder folder;
  std::filesystem::create_directories(folder.path() / "d:x");
  std::filesystem::create_directories(folder.path() / "back");
  const char* const paths[] = {"c:colon.ini", "d:x/p.ini", "back\\slash.ini", "C:\\drive.ini"};
  for (const char* path : paths) folder.write(path, std::string("[S]\nk=") + path + "\n");
  // What the Windows layer would make of the last two: present, and not
  // the file meant.
  folder.write("back/slash.ini", "[S]\nk=mapped\n");

  const tWorkingFolder working(folder.path());
  for (const char* path : paths) {
    const tRun run = runQVIni({"get", path, "S", "k"});
    EXPECT_EQ(run.status, 0) << path << ": " << run.err;
    EXPECT_EQ(run.out, std::string(path) + "\n") << path;
    const tRun checked = runQVIni({"check", path});
    EXPECT_EQ(checked.out.find("load-failed"), std::string::npos) << path << ": " << checked.out;
  }
  const tRun missing = runQVIni({"get", "e:missing.ini", "S", "k"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("e:missing.ini: file not found"), std::string::npos) << missing.err;
}
#endif

}  // namespace
