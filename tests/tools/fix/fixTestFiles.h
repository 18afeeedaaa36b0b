// Files for the fix library's tests: fresh folders in the build tree or,
// for another user, in the temporary folder, and a file's bytes read and
// written whole.
#pragma once
#include <string>
#include <vector>

namespace nQVTest {

// An empty folder of the test's own below the build tree's work folder.
std::string freshFolder(const std::string& name);

// An empty folder of the test's own in the system's temporary folder, that
// every user may enter: for a write made as another user, who may not reach
// the build tree at all (a checkout in a private home). Removed with its
// contents when the object goes.
class tReachableFolder {
 public:
  explicit tReachableFolder(const std::string& name);
  ~tReachableFolder();
  tReachableFolder(const tReachableFolder&) = delete;
  tReachableFolder& operator=(const tReachableFolder&) = delete;
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace nQVTest
