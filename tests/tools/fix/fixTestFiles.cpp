/*
 * Helpers that give a test an empty folder of its own and let it plant files, read them back byte
 * for byte and list what is there.
 */
#include "tests/tools/fix/fixTestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nQVTest {

std::string freshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(QV_FIX_WORK_DIR) / name;
  // Clears what an earlier run left behind; a folder that doesn't exist yet is no error.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.generic_string();
}

std::string readBytes(const std::string& path) {
  // Binary mode keeps CR LF as it stands on Windows. A file that can't be opened reads as an empty
  // string.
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
  // Directory iteration has no set order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace nQVTest
