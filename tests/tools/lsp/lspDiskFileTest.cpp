// A document whose URI names no regular file: the server compares the
// editor's text with no bytes of it. A FIFO without a writer would block
// the open, and the server's own standard input (/dev/stdin,
// /proc/self/fd/0) would be read away from under it. And a regular file is
// read when the document is opened or saved, not when it changes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ini/ini.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/lsp/lspTestClient.h"
#include "tools/qvini/lsp/lspServer.h"

namespace {

// Long enough for a slow machine, short enough that a hang fails the test
// rather than the whole run's time-out.
constexpr unsigned kWatchdogSeconds = 60;
const std::string kUnread = "bytes on standard input that are not the server's to read";

std::string frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Standard input a pipe that holds kUnread and stays open, so that a read
// of it past those bytes would wait.
class tStandardInputPipe {
 public:
  tStandardInputPipe() {
    if (pipe(_ends) != 0) return;
    _saved = dup(STDIN_FILENO);
    dup2(_ends[0], STDIN_FILENO);
    _ready =
        write(_ends[1], kUnread.data(), kUnread.size()) == static_cast<ssize_t>(kUnread.size());
  }
  ~tStandardInputPipe() {
    dup2(_saved, STDIN_FILENO);
    close(_saved);
    close(_ends[0]);
    close(_ends[1]);
  }
  bool ready() const { return _ready; }
  // What is left in the pipe.
  std::string left() const {
    fcntl(_ends[0], F_SETFL, fcntl(_ends[0], F_GETFL) | O_NONBLOCK);
    std::string bytes;
    char chunk[256];
    for (ssize_t got; (got = read(_ends[0], chunk, sizeof chunk)) > 0;) bytes.append(chunk, got);
    return bytes;
  }

 private:
  int _ends[2] = {-1, -1};
  int _saved = -1;
  bool _ready = false;
};

TEST(tLspDiskFile, aUriThatNamesAFifoOrTheServersOwnInputIsNotRead) {
  const nQVTest::tTempFolder folder;
  const std::string fifo = (folder.path() / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const tStandardInputPipe standardInput;
  ASSERT_TRUE(standardInput.ready());
  alarm(kWatchdogSeconds);
  for (const std::string& path :
       {fifo, std::string("/dev/stdin"), std::string("/proc/self/fd/0")}) {
    const std::string uri = "file://" + path;
    const std::string input =
        frame(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})") +
        frame(
            R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
            uri + R"(","languageId":"ini","version":1,"text":"[Chassis1Slot1]\nbad line\n"}}})") +
        frame(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
        frame(R"({"jsonrpc":"2.0","method":"exit"})");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream log;
    nQVIni::nLsp::tLspServer server(out, log, {iniDefaultFlags, true, false}, "0");
    EXPECT_EQ(server.serve(in), 0) << path << ": " << log.str();
    // The editor's text is diagnosed, and nothing is said to come from disk.
    EXPECT_NE(out.str().find("\"uri\":\"" + uri + "\",\"version\":1,\"diagnostics\":[{"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("read from the file on disk"), std::string::npos) << path;
    EXPECT_NE(out.str().find(R"("id":2,"result":null)"), std::string::npos) << path;
  }
  alarm(0);
  EXPECT_EQ(standardInput.left(), kUnread);
}

TEST(tLspDiskFile, theFileOnDiskIsReadOnOpenAndSaveOnly) {
  const nQVTest::tTempFolder folder;
  // The editor's text is the file's without its CR bytes: what the loader
  // reads of the file holds a NUL byte the text cannot show.
  const std::string path = folder.write("disk.ini", "[S]\r\nk=v\r\n");
  const std::string uri = "file://" + path;
  nQVTest::tLspClient client(uri);
  const std::string text = R"([S]\nk=v\n)";
  const auto rewrite = [&](const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  const auto marked = [&]() {
    return client.output().find("read from the file on disk") != std::string::npos;
  };
  client.send(client.notification("textDocument/didOpen",
                                  R"(,"languageId":"ini","version":1,"text":")" + text + "\"}"));
  EXPECT_FALSE(marked()) << client.output();
  rewrite(std::string("[S]\r\nk=v\0\r\n", 11));
  client.forget();
  client.send(client.notification("textDocument/didChange",
                                  R"(,"version":2},"contentChanges":[{"text":")" + text + "\"}]"));
  EXPECT_FALSE(marked()) << "a change read the file: " << client.output();
  client.forget();
  client.send(client.notification("textDocument/didSave", "}"));
  EXPECT_TRUE(marked()) << "a save did not read the file: " << client.output();
}

}  // namespace
