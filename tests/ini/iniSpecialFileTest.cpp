// Loads by a path at which something exists that is no disk file: devices
// that never end (zero, urandom) or read as empty (null), a FIFO without a
// writer, a socket and, on Windows, the console. Each is refused at once with
// -5001 and leaves the document as it was, on both flavours. The FIFO and
// the socket are made on the host before the tests run (makeSpecialFiles.cmake):
// nothing inside Wine can make them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/ini/iniTestSupport.h"

namespace nQVTest {
namespace {

// A host path as the library on this flavour is given it: under Wine the
// host's root is drive Z.
std::string libraryPath(const std::string& hostPath) {
#if defined(_WIN32)
  std::string path = "Z:" + hostPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
#else
  return hostPath;
#endif
}

std::vector<std::string> specialPaths(const std::string& made) {
  std::vector<std::string> paths;
  for (const char* host : {"/fifo", "/socket"}) paths.push_back(libraryPath(made + host));
  for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"})
    paths.push_back(libraryPath(device));
#if defined(_WIN32)
  // The console opens when there is one and is found by name when there is
  // none; the null device by its Windows name.
  for (const char* device : {"CON", "CONIN$", "NUL"}) paths.push_back(device);
#endif
  return paths;
}

class tIniSpecialFileTest : public tDocumentTest {
 protected:
  tTempFolder folder;
};

TEST_F(tIniSpecialFileTest, whatIsNoDiskFileIsRefusedAndLeavesTheDocumentAlone) {
  const char* made = std::getenv("QV_SPECIAL_FILES");
  ASSERT_NE(made, nullptr) << "QV_SPECIAL_FILES names the folder of the FIFO and the socket; "
                              "ctest makes it";
  const std::string previousPath = folder.write("previous.ini", "[Old]\nx=1\n");
  ASSERT_EQ(iniLoadFile(document.get(), previousPath.c_str()), 0);
  const std::string previous = describeAll(document.get());
  const uint64_t previousTime = document->lastWriteTime;

  for (const std::string& path : specialPaths(made)) {
    SCOPED_TRACE(path);
    EXPECT_EQ(iniLoadFile(document.get(), path.c_str()), iniErrOpenFailed);
    EXPECT_EQ(describeAll(document.get()), previous);
    EXPECT_EQ(document->path, previousPath);
    EXPECT_EQ(document->lastWriteTime, previousTime);
  }
}

}  // namespace
}  // namespace nQVTest
