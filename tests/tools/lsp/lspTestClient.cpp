/*
 * Runs a server inside the test's process: bodies are built as strings, framed with their length
 * in bytes and served from a stream that ends after one message, while the same server stays in
 * use from call to call.
 */
#include "tests/tools/lsp/lspTestClient.h"

#include "ini/ini.h"
#include "ini/iniHeapRefusal.h"

namespace nQVTest {

tLspClient::tLspClient(const std::string& uri)
    : _uri(uri), _server(_out, _log, {iniDefaultFlags, true, false}, "0") {
  send(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})");
}

void tLspClient::send(const std::string& body) {
  std::istringstream in("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  _server.serve(in);
}

uint64_t tLspClient::allocationsOf(const std::string& body) {
  const uint64_t before = iniHeapAllocationCount();
  send(body);
  return iniHeapAllocationCount() - before;
}

std::string tLspClient::request(const std::string& method, const std::string& params) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(++_id) + R"(,"method":")" + method +
         R"(","params":{"textDocument":{"uri":")" + _uri + "\"}" + params + "}}";
}

// Unlike request(), this leaves textDocument open, so `params` must close it, as
// `,"version":2},"contentChanges":[...]` does.
std::string tLspClient::notification(const std::string& method, const std::string& params) const {
  return R"({"jsonrpc":"2.0","method":")" + method + R"(","params":{"textDocument":{"uri":")" +
         _uri + "\"" + params + "}}";
}

}  // namespace nQVTest
