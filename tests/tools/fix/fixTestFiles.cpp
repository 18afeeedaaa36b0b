/*
 * Gives the tests their folders and moves whole files in and out of them as raw bytes, without
 * line end conversion. A fresh folder is emptied when it is asked for and stays after the test,
 * while a reachable folder is removed by its object's destructor. Reading and writing report no
 * failure, so a test has to check what it gets.
 */
#include "tests/tools/fix/fixTestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace nQVTest {
namespace {
#if defined(_WIN32)
int processNumber() { return _getpid(); }
#else
int processNumber() { return getpid(); }
#endif
}  // namespace

std::string freshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(QV_FIX_WORK_DIR) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.generic_string();
}

tReachableFolder::tReachableFolder(const std::string& name) {
  // A name no other test run takes: the process and a count of this one's.
  static int gSerial = 0;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    // create_directory gives false for a folder that already exists, and the loop then goes on
    // with the next serial number.
    const std::filesystem::path folder =
        base /
        ("qvini-" + name + "-" + std::to_string(processNumber()) + "-" + std::to_string(gSerial++));
    // Throws, and so fails the test, where no folder can be made there.
    if (std::filesystem::create_directory(folder)) {
      _path = folder.generic_string();
      break;
    }
  }
  // Set explicitly, as the umask may have taken bits away at creation. Others may pass through the
  // folder but not list it or write in it.
  std::filesystem::permissions(_path, std::filesystem::perms::owner_all |
                                          std::filesystem::perms::group_exec |
                                          std::filesystem::perms::others_exec);
}

tReachableFolder::~tReachableFolder() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string readBytes(const std::string& path) {
  // A file that cannot be opened reads as empty, the same as an empty one.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace nQVTest
