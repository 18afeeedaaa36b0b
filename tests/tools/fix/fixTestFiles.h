// Files for the fix library's tests: fresh folders in the build tree, and
// a file's bytes read and written whole.
#pragma once
#include <string>
#include <vector>

namespace nQVTest {

// An empty folder of the test's own below the build tree's work folder.
std::string freshFolder(const std::string& name);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace nQVTest
