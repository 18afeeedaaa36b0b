// The system description file in the Windows directory, for one test. The
// native layer is given a folder of the test's own as the Windows directory;
// on win32 the file goes to the real Windows directory of the Wine prefix,
// which all tests of the build share: tests that use this hold the
// "windowsDirectory" resource lock.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/qvWindows.h"
#if !defined(_WIN32)
#include <unistd.h>

#include "platform/win/qvwinObserver.h"
#endif

namespace nQVTest {

class tSystemFile {
 public:
  tSystemFile() {
#if defined(_WIN32)
    char directory[MAX_PATH] = {};
    GetWindowsDirectoryA(directory, MAX_PATH);
    _directory = directory;
#else
    static int gSerial = 0;
    _directory = (std::filesystem::temp_directory_path() /
                  ("qv7730-windows-" + std::to_string(getpid()) + "-" + std::to_string(++gSerial)))
                     .string();
    std::filesystem::create_directories(_directory);
    nQVWINObserver::setWindowsDirectory(_directory.c_str());
#endif
    remove();
  }

  ~tSystemFile() {
    remove();
#if !defined(_WIN32)
    std::error_code ignored;
    std::filesystem::remove_all(_directory, ignored);
    nQVWINObserver::setWindowsDirectory(nullptr);
#endif
  }

  // Writes the file byte for byte.
  void write(const std::string& content) const {
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out << content;
  }
  void remove() const { std::remove(path().c_str()); }

  const std::string& directory() const { return _directory; }
  std::string path() const {
#if defined(_WIN32)
    return _directory + "\\pxiesys.ini";
#else
    return _directory + "/pxiesys.ini";
#endif
  }

 private:
  std::string _directory;
};

}  // namespace nQVTest
