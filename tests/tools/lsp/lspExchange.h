// An ordinary exchange of an editor with qvini lsp, and what any session of
// it must show however short its memory runs: for the shortage tests, which
// run it in this process with one request for memory refused in turn.
#pragma once
#include <streambuf>
#include <string>
#include <vector>

namespace nQVTest {

// The exchange's input, each message in its frame: initialize, the opening of
// the file at `path` (its editor's text without the file's CR bytes), its
// outline, hover, definition and code actions, a change, a save, an unknown
// request, the closing, shutdown and exit. Some ids are strings, and one
// request has its id after its params, where a parse that is refused has not
// reached it yet.
std::string editorExchange(const std::string& path);
// The bytes of that file: CR LF line ends, which the editor's text lacks.
extern const char* const kExchangeFile;

// What is wrong with a session's output and exit status, empty when nothing
// is: every frame whole and a JSON-RPC object; every request of the exchange
// answered once, with its own id, by a result or by an error that a
// shortage explains (an internal error; a server not initialized or a
// document not open, after a refusal in initialize or in an opening);
// the exit status 0 exactly when shutdown's answer is a result.
std::string sessionFault(const std::string& output, int status);

// An output that never asks the heap for memory: its room is made before.
class tFixedOutput : public std::streambuf {
 public:
  tFixedOutput();
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  std::vector<char> _bytes;
};

}  // namespace nQVTest
