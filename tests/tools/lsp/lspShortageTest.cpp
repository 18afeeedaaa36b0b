// qvini lsp when memory runs short, in this process: every allocation of a
// whole session refused in turn, and a document beyond the loader's limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ini/internal/iniLimits.h"
#include "tests/tools/refusingHeap.h"
#include "tools/qvini/lsp/lspDiagnose.h"
#include "tools/qvini/lsp/lspServer.h"
#include "tools/qvini/lsp/lspSymbols.h"

namespace {

using nlohmann::json;
using nQVIni::nLsp::tDocumentSettings;
using nQVIni::nLsp::tLspServer;

// Only allocations of a large document's size are refused: nlohmann/json's
// destructor asks for memory where a refusal cannot be thrown, so no program
// that holds JSON lives through every refusal.
constexpr std::size_t kLargeAllocation = 4096;

constexpr tDocumentSettings kDefaults = {iniDefaultFlags, true, false};
// Findings, sections and items, and enough lines that the text, its
// messages and its line table are large allocations.
std::string systemText() {
  std::string text =
      "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nAddressInfo = PCI::5::0::0\n"
      "[Chasis2Slot1]\nAddressInfo=PCI::9::0::0\nbad line\n";
  for (int line = 0; line < 1000; ++line) text += "; a comment line of the system description\n";
  return text + "[Other]\nk=v\n";
}

std::string frame(const json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// An output that never asks the heap for memory: its room is made before.
class tFixedBuffer : public std::streambuf {
 public:
  explicit tFixedBuffer(size_t size) : _bytes(size) { setp(_bytes.data(), _bytes.data() + size); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  std::vector<char> _bytes;
};

// The messages of an output, each body parsed.
std::vector<json> messagesOf(const std::string& output) {
  std::vector<json> messages;
  size_t at = 0;
  while (at < output.size()) {
    const size_t end = output.find("\r\n\r\n", at);
    const size_t length = std::stoul(output.substr(at + 16, end - at - 16));
    messages.push_back(json::parse(output.substr(end + 4, length)));
    at = end + 4 + length;
  }
  return messages;
}

struct tSession {
  int status;
  std::vector<json> messages;
};

tSession serve(const std::string& input, uint64_t refused) {
  tFixedBuffer output(1 << 20);
  std::ostream out(&output);
  std::ostringstream log;
  std::istringstream in(input);
  int status = 0;
  {
    nQVTest::armRefusal(refused, kLargeAllocation);
    tLspServer server(out, log, kDefaults, "0");
    status = server.serve(in);
    nQVTest::disarmRefusal();
  }
  return {status, messagesOf(output.text())};
}

// Refusing the 1st, 2nd, ... large allocation of a session: every request still
// gets its one answer, a result or an error, and the session ends as its
// shutdown's answer says, until a session meets no refusal and gives what
// one without a refusal gives.
TEST(tLspShortage, everyRefusedAllocationEndsItsRequestAndTheServerGoesOn) {
  const std::string uri = "file:///pxiesys.ini";
  const json document = {
      {"uri", uri}, {"languageId", "ini"}, {"version", 1}, {"text", systemText()}};
  const std::string input = frame({{"jsonrpc", "2.0"},
                                   {"id", 1},
                                   {"method", "initialize"},
                                   {"params", {{"capabilities", json::object()}}}}) +
                            frame({{"jsonrpc", "2.0"},
                                   {"method", "textDocument/didOpen"},
                                   {"params", {{"textDocument", document}}}}) +
                            frame({{"jsonrpc", "2.0"},
                                   {"id", 2},
                                   {"method", "textDocument/documentSymbol"},
                                   {"params", {{"textDocument", {{"uri", uri}}}}}}) +
                            frame({{"jsonrpc", "2.0"}, {"id", 3}, {"method", "shutdown"}}) +
                            frame({{"jsonrpc", "2.0"}, {"method", "exit"}});
  const tSession reference = serve(input, 0);
  ASSERT_EQ(reference.status, 0);
  ASSERT_EQ(reference.messages.size(), 4u);
  uint64_t refused = 1;
  for (;; ++refused) {
    ASSERT_LT(refused, 100000u) << "the session never got through";
    const tSession session = serve(input, refused);
    if (!nQVTest::refusalMet()) {
      EXPECT_EQ(session.status, reference.status);
      EXPECT_EQ(session.messages, reference.messages);
      break;
    }
    // A request whose body was refused is answered with a null id; a
    // document whose opening was refused is not open.
    std::set<int> answered;
    size_t unknown = 0;
    bool shutDown = false;
    for (const json& message : session.messages) {
      if (!message.contains("id")) continue;
      if (message["id"].is_null()) {
        ++unknown;
      } else {
        EXPECT_TRUE(answered.insert(message["id"].get<int>()).second) << message;
      }
      if (message.contains("error")) {
        const int code = message["error"]["code"];
        EXPECT_TRUE(code == -32603 || code == -32002 || code == -32602)
            << "refusal " << refused << ": " << message;
      } else if (message["id"] == 3) {
        shutDown = true;
      }
    }
    EXPECT_GE(answered.size() + unknown, 3u) << "refusal " << refused;
    EXPECT_EQ(session.status, shutDown ? 0 : 1) << "refusal " << refused;
  }
  EXPECT_GT(refused, 10u);
}

// A document whose line is longer than the loader takes: the diagnostics
// say the load failed, the outline is empty.
TEST(tLspShortage, aDocumentBeyondTheLoadersLimitsIsAFailedLoad) {
  constexpr size_t kLineLimit = 512;
  iniSetLimits({static_cast<uint32_t>(kLineLimit), iniDefaultLimits.listCapacity,
                iniDefaultLimits.indexCapacity});
  const std::string text = "[Chassis1Slot1]\nAddressInfo = " + std::string(4 * kLineLimit, 'x');
  const std::vector<nQVIni::nLsp::tDiagnosis> diagnoses =
      nQVIni::nLsp::diagnose(text, "file:///long.ini", kDefaults);
  std::string symbols;
  nQVIni::nLsp::writeDocumentSymbols(symbols, text, kDefaults,
                                     nQVIni::nLsp::tPositionEncoding::kUtf16);
  iniSetLimits(iniDefaultLimits);
  ASSERT_EQ(diagnoses.size(), 1u);
  EXPECT_EQ(diagnoses[0].code, "load-failed");
  EXPECT_EQ(diagnoses[0].line, 0);
  EXPECT_EQ(diagnoses[0].severity, nQVIni::nLsp::tDiagnosisSeverity::kError);
  EXPECT_EQ(symbols, "[]");
}

}  // namespace
