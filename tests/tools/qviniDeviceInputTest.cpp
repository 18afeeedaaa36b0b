// qvini refuses what is not a file before it opens it: a device never ends,
// a FIFO without a writer blocks the open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

using nQVTest::runQVIni;
using nQVTest::tRun;

void expectRefused(const std::string& path, const std::string& kind) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", path}, std::vector<std::string>{"check", "--json", path},
        std::vector<std::string>{"get", path, "S", "k"}}) {
    const tRun run = runQVIni(arguments);
    EXPECT_EQ(run.status, 1) << arguments[0] << " " << path;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "qvini: " + path + " is " + kind + ", not a file: qvini reads regular files only\n");
  }
}

// The same paths under Wine, whose Z: drive is the host's root.
TEST(tQviniDeviceInput, devicesAreRefused) {
  expectRefused("/dev/zero", "a device");
  expectRefused("/dev/urandom", "a device");
  expectRefused("/dev/null", "a device");
}

TEST(tQviniDeviceInput, foldersAndMissingFilesGoToTheLoader) {
  nQVTest::tTempFolder folder;
  const tRun missing = runQVIni({"check", (folder.path() / "missing.ini").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("-22"), std::string::npos) << missing.out;
  // check and fix search a folder for system files instead.
  const tRun directory = runQVIni({"dump", folder.path().string()});
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.out.find("-5001"), std::string::npos) << directory.out;
}

#if !defined(_WIN32)
// The program tests refuse a FIFO under Wine as well.
TEST(tQviniDeviceInput, aFifoAndASocketAreRefused) {
  nQVTest::tTempFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  expectRefused(fifo, "a FIFO");

  const std::string socketPath = (folder.path() / "socket").string();
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  expectRefused(socketPath, "a socket");
  close(listener);
}
#endif

}  // namespace
