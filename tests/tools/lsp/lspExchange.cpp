/*
 * Scripts one editor session with a language server and judges what the server wrote back.
 * editorExchange turns the session into framed JSON-RPC messages, from initialize to exit, to be
 * fed to the server as its input. sessionFault cuts the output into frames again, pairs the
 * answers with kRequests by id and returns the first fault, or an empty string. The ids in
 * kRequests and in editorExchange must therefore change together. tFixedOutput collects output in
 * a buffer allocated beforehand.
 */
#include "tests/tools/lsp/lspExchange.h"

#include <map>

#include <nlohmann/json.hpp>

namespace nQVTest {

namespace {

using tJson = nlohmann::ordered_json;

// Far more than a session's output.
constexpr size_t kOutputRoom = 1 << 20;
// Used both to write frames and to take the server's apart.
const char* const kFrameStart = "Content-Length: ";
const char* const kHeaderEnd = "\r\n\r\n";

// The length counts the bytes of the dumped body, not its characters.
std::string frame(const tJson& message) {
  const std::string body = message.dump();
  return kFrameStart + std::to_string(body.size()) + kHeaderEnd + body;
}

// The ordered JSON type keeps members as listed, so the id goes out before the params here; the
// code action below is built by hand to send it after them.
tJson request(const tJson& id, const char* method, const tJson& params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
}
tJson notification(const char* method, const tJson& params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

std::string withoutCr(const std::string& text) {
  std::string shown;
  for (const char c : text)
    if (c != '\r') shown += c;
  return shown;
}

// The requests of the exchange, by the text of their ids.
const std::map<std::string, const char*> kRequests = {
    {"1", "initialize"},
    {"\"outline\"", "textDocument/documentSymbol"},
    {"3", "textDocument/hover"},
    {"4", "textDocument/definition"},
    {"5", "textDocument/codeAction"},
    {"\"unknown\"", "textDocument/completion"},
    {"7", "shutdown"}};

}  // namespace

const char* const kExchangeFile =
    "; rack\r\n[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0\r\nAddressInfo = PCI::5::0::0\r\n"
    "[Chasis2Slot1]\r\nAddressInfo=PCI::9::0::0\r\nbad line\r\n[chassis1slot1]\r\nk=v\r\n";

std::string editorExchange(const std::string& path) {
  const std::string uri = "file://" + path;
  const std::string text = withoutCr(kExchangeFile);
  const tJson document = {{"uri", uri}};
  const tJson at = {{"textDocument", document}, {"position", {{"line", 2}, {"character", 3}}}};
  const tJson whole = {{"start", {{"line", 0}, {"character", 0}}},
                       {"end", {{"line", 10}, {"character", 0}}}};
  // The id after the params.
  const tJson actions = {{"jsonrpc", "2.0"},
                         {"method", "textDocument/codeAction"},
                         {"params",
                          {{"textDocument", document},
                           {"range", whole},
                           {"context", {{"diagnostics", tJson::array()}}}}},
                         {"id", 5}};
  // Order matters: initialize comes first, the requests about the document fall between its
  // didOpen and didClose, and shutdown precedes exit. The save carries the text as opened, without
  // the section the change added.
  return frame(request(1, "initialize",
                       {{"processId", nullptr},
                        {"capabilities", {{"general", {{"positionEncodings", {"utf-16"}}}}}}})) +
         frame(notification("initialized", tJson::object())) +
         frame(notification(
             "textDocument/didOpen",
             {{"textDocument",
               {{"uri", uri}, {"languageId", "ini"}, {"version", 1}, {"text", text}}}})) +
         frame(request("outline", "textDocument/documentSymbol", {{"textDocument", document}})) +
         frame(request(3, "textDocument/hover", at)) +
         frame(
             request(4, "textDocument/definition",
                     {{"textDocument", document}, {"position", {{"line", 6}, {"character", 0}}}})) +
         frame(actions) +
         frame(notification("textDocument/didChange",
                            {{"textDocument", {{"uri", uri}, {"version", 2}}},
                             {"contentChanges", {{{"text", text + "[Other]\nk=\n"}}}}})) +
         frame(notification("textDocument/didSave", {{"textDocument", document}, {"text", text}})) +
         frame(request("unknown", "textDocument/completion", at)) +
         frame(notification("textDocument/didClose", {{"textDocument", document}})) +
         frame({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "shutdown"}}) +
         frame({{"jsonrpc", "2.0"}, {"method", "exit"}});
}

std::string sessionFault(const std::string& output, int status) {
  std::map<std::string, int> answers;
  bool shutDown = false;
  size_t at = 0;
  while (at < output.size()) {
    const size_t digits = at + std::char_traits<char>::length(kFrameStart);
    const size_t end = output.find(kHeaderEnd, at);
    // Tested before end is used. For a 38-byte body at 0, digits is 16, end 18, body 22 and the
    // next frame starts at 60.
    if (output.compare(at, digits - at, kFrameStart) != 0 || end == std::string::npos)
      return "a broken frame at byte " + std::to_string(at);
    const size_t length = std::stoul(output.substr(digits, end - digits));
    const size_t body = end + std::char_traits<char>::length(kHeaderEnd);
    // Needed because substr would quietly shorten the body.
    if (body + length > output.size()) return "a frame cut short at byte " + std::to_string(at);
    // With exceptions off, bad JSON gives a discarded value, which the object test below reports.
    const tJson message = tJson::parse(output.substr(body, length), nullptr, false);
    // Moved on before the checks, since the continues below would otherwise read the same frame
    // forever.
    at = body + length;
    if (!message.is_object() || message.value("jsonrpc", "") != "2.0")
      return "a frame that is no JSON-RPC object: " + output.substr(body, length);
    if (!message.contains("id")) continue;
    // The dump keeps a string's quotes, so the number 7 and the string "7" stay apart, and a null
    // id matches no request.
    const std::string id = message["id"].dump();
    const auto asked = kRequests.find(id);
    if (asked == kRequests.end()) return "an answer to no request: " + message.dump();
    if (++answers[id] > 1) return "two answers to " + id;
    if (message.contains("result")) {
      if (id == "7") shutDown = true;
      continue;
    }
    // An error is accepted as the outcome of a refused allocation only with one of these codes;
    // method not found, -32601, passes for the completion request alone.
    const int code = message["error"]["code"];
    const bool explained = code == -32603 || code == -32002 || code == -32602 ||
                           (code == -32601 && id == "\"unknown\"");
    if (!explained) return "an error that no shortage explains: " + message.dump();
  }
  for (const auto& asked : kRequests)
    if (!answers.count(asked.first)) return std::string("no answer to ") + asked.second;
  // Only a shutdown answered with a result calls for exit status 0. If it was answered with an
  // error, the status must be 1.
  if (status != (shutDown ? 0 : 1))
    return "exit " + std::to_string(status) + (shutDown ? " after shutdown" : " without shutdown");
  return "";
}

tFixedOutput::tFixedOutput() : _bytes(kOutputRoom) {
  // The stream writes straight into _bytes, so output within this room asks for no memory during a
  // session. Resizing _bytes later would leave these pointers dangling.
  setp(_bytes.data(), _bytes.data() + _bytes.size());
}

}  // namespace nQVTest
