// A client of a server in this process, fed a few messages at a time, for
// tests that watch what each message makes the server do.
#pragma once
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/qvini/lsp/lspServer.h"

namespace nQVTest {

class tLspClient {
 public:
  // Initialized, for documents with `uri`.
  explicit tLspClient(const std::string& uri);
  // The server reads `body`, framed.
  void send(const std::string& body);
  // The INI library's allocations while the server reads `body`.
  uint64_t allocationsOf(const std::string& body);
  // A request about the document, with `params` after its textDocument;
  // a notification with `params` inside its textDocument and after it.
  std::string request(const std::string& method, const std::string& params);
  std::string notification(const std::string& method, const std::string& params) const;
  // What the server wrote since the last forget().
  std::string output() const { return _out.str(); }
  void forget() { _out.str(""); }

 private:
  std::string _uri;
  std::ostringstream _out;
  std::ostringstream _log;
  nQVIni::nLsp::tLspServer _server;
  int _id = 0;
};

}  // namespace nQVTest
