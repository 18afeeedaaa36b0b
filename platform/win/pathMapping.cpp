// Windows paths onto the host's file system: separators become '/', and a
// drive letter (or a leading backslash, meaning drive C) is replaced by the
// root configured for that drive.
#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include "platform/win/qvwinObserver.h"

namespace {

// A: to Z:.
constexpr std::size_t kDriveLetterCount = 26;

struct tDriveRoots {
  std::mutex lock;
  std::string roots[kDriveLetterCount];
  bool isSet[kDriveLetterCount] = {};
};

std::atomic<bool> gPathsMapped{true};

// Never destroyed: paths may still be mapped while the process exits.
tDriveRoots& driveRoots() {
  static tDriveRoots* const roots = new tDriveRoots;
  return *roots;
}

int driveIndex(char drive) {
  const int letter = std::toupper(static_cast<unsigned char>(drive));
  return (letter >= 'A' && letter <= 'Z') ? letter - 'A' : -1;
}

// The host directory that stands for the drive's root, without a trailing
// '/'; empty for the host's own root.
std::string rootOf(int index) {
  tDriveRoots& roots = driveRoots();
  std::lock_guard<std::mutex> guard(roots.lock);
  if (index < 0 || !roots.isSet[index]) return std::string();
  std::string root = roots.roots[index];
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace

void nQVWINObserver::setDriveRoot(char drive, const char* root) {
  const int index = driveIndex(drive);
  if (index < 0) return;
  tDriveRoots& roots = driveRoots();
  std::lock_guard<std::mutex> guard(roots.lock);
  roots.isSet[index] = root != nullptr;
  roots.roots[index] = root ? root : "";
}

bool nQVWINObserver::setPathsMapped(bool mapped) { return gPathsMapped.exchange(mapped); }

std::string nQVWINObserver::mapPath(const char* windowsPath) {
  if (!windowsPath) return std::string();
  std::string path(windowsPath);
  if (!gPathsMapped.load()) return path;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const bool hasDrive = path.size() >= 2 && path[1] == ':' && driveIndex(path[0]) >= 0;
  if (hasDrive) {
    std::string rest = path.substr(2);
    // "C:x" is relative to the drive's current directory; the root is the
    // only one this layer knows.
    if (rest.empty() || rest[0] != '/') rest.insert(0, 1, '/');
    return rootOf(driveIndex(path[0])) + rest;
  }
  // A leading backslash names the root of the current drive, which is C.
  // A path that came with '/' already is a host path and stays as it is.
  if (windowsPath[0] == '\\') return rootOf(driveIndex('C')) + path;
  return path;
}
