#include <gtest/gtest.h>
#include "platform/win/qvwinObserver.h"

namespace {

using nQVWINObserver::mapPath;
using nQVWINObserver::setDriveRoot;

class tPlatformPathMappingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    setDriveRoot('C', nullptr);
    setDriveRoot('D', nullptr);
  }
};

struct tMappingCase {
  const char* windowsPath;
  const char* hostPath;
};

TEST_F(tPlatformPathMappingTest, DrivesSeparatorsAndRoots) {
  const tMappingCase cases[] = {
      {"C:\\WINDOWS\\pxiesys.ini", "/srv/c/WINDOWS/pxiesys.ini"},
      {"c:\\x", "/srv/c/x"},     // drive letters in either case
      {"\\x\\y", "/srv/c/x/y"},  // a leading backslash means drive C
      {"C:\\", "/srv/c/"},
      {"C:", "/srv/c/"},
      {"C:rel\\f", "/srv/c/rel/f"},
      {"D:\\data\\f.ini", "/data/f.ini"},    // no root for D: the host's root
      {"rel\\dir\\f.ini", "rel/dir/f.ini"},  // relative stays relative
      {"/host/path", "/host/path"},          // a host path stays as it is
      {"C:/mixed\\seps", "/srv/c/mixed/seps"},
      {"1:\\x", "1:/x"},  // not a drive
      {"", ""},
  };
  for (const char* root : {"/srv/c", "/srv/c/"}) {
    setDriveRoot('C', root);
    for (const tMappingCase& c : cases) {
      SCOPED_TRACE(testing::Message() << root << " " << c.windowsPath);
      EXPECT_EQ(c.hostPath, mapPath(c.windowsPath));
    }
  }
}

TEST_F(tPlatformPathMappingTest, RootsAreSetPerDriveAndForgotten) {
  setDriveRoot('c', "/srv/c");
  setDriveRoot('D', "/srv/d");
  EXPECT_EQ("/srv/c/x", mapPath("C:\\x"));
  EXPECT_EQ("/srv/d/x", mapPath("d:\\x"));
  setDriveRoot('C', nullptr);
  EXPECT_EQ("/x", mapPath("C:\\x"));
  EXPECT_EQ("/x", mapPath("\\x"));
  EXPECT_EQ("/srv/d/x", mapPath("D:\\x"));
  EXPECT_EQ("", mapPath(nullptr));
}

}  // namespace
