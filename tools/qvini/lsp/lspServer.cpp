#include "tools/qvini/lsp/lspServer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <ostream>
#include <unordered_map>
#include <vector>
#include <utility>

#include "tools/qvini/lsp/lspChassis.h"
#include "tools/qvini/lsp/lspCodeActions.h"
#include "tools/qvini/lsp/lspDiagnose.h"
#include "tools/qvini/lsp/lspDiskBytes.h"
#include "tools/qvini/lsp/lspErrors.h"
#include "tools/qvini/lsp/lspFraming.h"
#include "tools/qvini/lsp/lspParsedMessage.h"
#include "tools/qvini/lsp/lspSymbols.h"
#include "tools/qvini/lsp/lspTextSink.h"
#include "tools/qvini/lsp/lspVersionState.h"
#include "tools/qvini/qviniExit.h"

namespace nQVIni {
namespace nLsp {

namespace {

using nQVCommon::tJson;

// The protocol's full document sync: every change sends the whole text.
constexpr int kSyncFull = 1;
// window/logMessage's type for an error.
constexpr int kMessageError = 1;
// Room for the fixed text of the answer to a refusal of memory.
constexpr size_t kFallbackSize = 128;
// The start of an answer, up to its id.
constexpr std::string_view kAnswerStart = "{\"jsonrpc\":\"2.0\",\"id\":";
// The id of an answer to a message that identifies no request.
constexpr std::string_view kNullId = "null";

// Said of a finding that only the file on disk shows.
constexpr const char kFromDisk[] =
    " (read from the file on disk: the editor's text holds no byte-order mark, NUL byte or line "
    "end as the file has them)";

// Compared without making a JSON value of `text`: nlohmann's comparison with
// a scalar builds one where a refusal of memory cannot be thrown.
bool isText(const tMessageJson& value, const char* text) {
  return value.is_string() && value.get_ref<const std::string&>() == text;
}

// The member `name` of `object`, null when it is missing; of a message the
// notifications may change (they take its texts out), or of one they read.
template <typename tValue>
tValue* memberOf(tValue& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

[[noreturn]] void invalid(const std::string& what) { throw tRequestError{kInvalidParams, what}; }

// The members that the handlers read, each of the type the protocol gives it.
template <typename tValue>
tValue& objectMember(tValue& object, const char* name) {
  tValue* member = memberOf(object, name);
  if (!member || !member->is_object()) invalid(std::string(name) + " is an object");
  return *member;
}
const std::string& stringMember(const tMessageJson& object, const char* name) {
  const tMessageJson* member = memberOf(object, name);
  if (!member || !member->is_string()) invalid(std::string(name) + " is a string");
  return member->get_ref<const std::string&>();
}
int64_t integerMember(const tMessageJson& object, const char* name) {
  const tMessageJson* member = memberOf(object, name);
  if (!member || !member->is_number_integer()) invalid(std::string(name) + " is an integer");
  return member->get<int64_t>();
}
template <typename tValue>
tValue& objectParams(tValue* params) {
  if (!params || !params->is_object()) invalid("params are an object");
  return *params;
}
// A document's text, moved out of the message rather than copied: the
// message is freed once it is handled.
std::string takenText(tMessageJson& object, const char* name) {
  stringMember(object, name);
  return std::move(memberOf(object, name)->get_ref<std::string&>());
}
const std::string& uriOf(const tMessageJson& params) {
  return stringMember(objectMember(params, "textDocument"), "uri");
}

// Appends ",\"data\":{\"fixes\":[...]}" with the title and tier of each fix
// of finding `finding`, where it has any: what code actions offer for it.
void writeFixData(std::string& text, const tVersionState& state, size_t finding) {
  bool isFirst = true;
  for (const nFix::tFixTier tier :
       {nFix::tFixTier::kSafe, nFix::tFixTier::kBringUp, nFix::tFixTier::kUnsafe}) {
    // The fixes stand in the order of their findings.
    const std::vector<nFix::tDocumentFix>& fixes = state.proposed(tier);
    const auto first = std::lower_bound(
        fixes.begin(), fixes.end(), finding,
        [](const nFix::tDocumentFix& fix, size_t index) { return fix.finding < index; });
    for (auto fix = first; fix != fixes.end() && fix->finding == finding; ++fix) {
      if (fix->edits.empty()) continue;
      text += isFirst ? ",\"data\":{\"fixes\":[" : ",";
      isFirst = false;
      text += "{\"title\":";
      text += nQVCommon::jsonText(tJson(fix->title));
      text += tier == nFix::tFixTier::kSafe      ? ",\"tier\":\"safe\"}"
              : tier == nFix::tFixTier::kBringUp ? ",\"tier\":\"bring-up\"}"
                                                 : ",\"tier\":\"unsafe\"}";
    }
  }
  if (!isFirst) text += "]}";
}

}  // namespace

tLspServer::tLspServer(std::ostream& out, std::ostream& log, const tLoadSettings& settings,
                       const char* version)
    : _out(out), _log(log), _settings{settings}, _version(version) {}

int tLspServer::serve(std::istream& in) {
  tFrameReader reader(in);
  std::string body;
  std::string problem;
  while (!_exited && !_outputLost) {
    tFrameStatus status = tFrameStatus::kBroken;
    try {
      status = reader.next(body, problem);
    } catch (const std::bad_alloc&) {
      // Only the texts of a broken header can be refused here.
      problem = "out of memory";
    }
    if (status == tFrameStatus::kEnd) return _shutDown ? kExitSuccess : kExitFailed;
    if (status == tFrameStatus::kBroken) {
      _log << "qvini lsp: " << problem << "\n";
      return kExitFailed;
    }
    if (status == tFrameStatus::kRefused) {
      outOfMemory(reader.skippedMessage().answerIdKept());
      continue;
    }
    handle(body);
  }
  if (_outputLost) {
    _log << "qvini lsp: the output cannot be written\n";
    return kExitFailed;
  }
  return _shutDown ? kExitSuccess : kExitFailed;
}

void tLspServer::handle(const std::string& body) {
  // The id is read before anything can be refused, so that every answer,
  // one to a refusal too, goes to its request.
  tMessageIdScanner scanner;
  scanner.feed(body.data(), body.size());
  const tAnswerId id = scanner.answerIdIn(body);
  try {
    tParsedMessage parsed;
    const tParseStatus status = parsed.parse(body);
    if (status == tParseStatus::kNotJson)
      return fail(kNullId, kParseError, "the message is not JSON");
    if (status == tParseStatus::kTooDeep)
      return fail(id.text, kInvalidRequest,
                  "a message nests more than " + std::to_string(kNestingLimit) + " levels deep");
    tMessageJson& message = parsed.value();
    if (!message.is_object()) return fail(kNullId, kInvalidRequest, "a message is one JSON object");
    if (scanner.kind() == tIdKind::kInvalid)
      return fail(kNullId, kInvalidRequest, "an id is an integer or a string");
    const tMessageJson* version = memberOf(message, "jsonrpc");
    if (!version || !isText(*version, "2.0"))
      return fail(id.text, kInvalidRequest, "the message is not JSON-RPC 2.0");
    const tMessageJson* method = memberOf(message, "method");
    if (!method) {
      // An answer from the client: the server asks nothing of it.
      if (!id.isNotification && (memberOf(message, "result") || memberOf(message, "error"))) return;
      return fail(id.text, kInvalidRequest, "the message has no method");
    }
    if (!method->is_string()) return fail(id.text, kInvalidRequest, "a method is a string");
    tMessageJson* params = memberOf(message, "params");
    if (params && params->is_null()) params = nullptr;
    if (params && !params->is_structured())
      return fail(id.text, kInvalidRequest, "params are an object or an array");
    dispatch(method->get_ref<const std::string&>(), id, params);
  } catch (const std::bad_alloc&) {
    outOfMemory(id);
  } catch (const std::exception& problem) {
    // Nothing the server does throws otherwise; should it, the request
    // still ends, and the server goes on.
    try {
      if (!id.isNotification) fail(id.text, kInternalError, problem.what());
    } catch (const std::bad_alloc&) {
      outOfMemory(id);
    }
  }
}

void tLspServer::dispatch(const std::string& method, const tAnswerId& id, tMessageJson* params) {
  if (method == "exit") {
    _exited = true;
    return;
  }
  if (id.isNotification) {
    // Notifications before initialize, after shutdown, or unknown (the
    // "$/" ones among them) are dropped, as the protocol says.
    if (!_initialized || _shutDown) return;
    try {
      notification(method, params);
    } catch (const tRequestError& error) {
      logToClient(method + ": " + error.message);
    }
    return;
  }
  if (!_initialized && method != "initialize")
    return fail(id.text, kServerNotInitialized, "the server is not initialized");
  if (_shutDown) return fail(id.text, kInvalidRequest, "the server is shut down");
  if (method == "textDocument/documentSymbol") {
    try {
      return documentSymbol(id, params);
    } catch (const tRequestError& error) {
      return fail(id.text, error.code, error.message);
    }
  }
  // The answer is written as text, whole, before it is sent: a shortage
  // midway leaves nothing half written, and a string is freed at once,
  // where a JSON value of a large answer asks for memory to be taken apart.
  std::string answer = "{\"jsonrpc\":\"2.0\",\"id\":";
  answer += id.text;
  answer += ",\"result\":";
  try {
    request(method, params, answer);
  } catch (const tRequestError& error) {
    return fail(id.text, error.code, error.message);
  }
  sendText(answer);
}

void tLspServer::request(const std::string& method, const tMessageJson* params,
                         std::string& answer) {
  // A request that changes the server's state changes it once its answer is
  // whole: one that ends in a refusal of memory leaves it as it was.
  if (method == "initialize") {
    const tPositionEncoding encoding = initialize(params, answer);
    answer += '}';
    _encoding = encoding;
    _initialized = true;
    return;
  }
  if (method == "shutdown") {
    answer += "null}";
    _shutDown = true;
    return;
  }
  if (method == "textDocument/hover") {
    hover(params, answer);
  } else if (method == "textDocument/definition") {
    definition(params, answer);
  } else if (method == "textDocument/codeAction") {
    codeAction(params, answer);
  } else {
    throw tRequestError{kMethodNotFound, "no method " + method};
  }
  answer += '}';
}

void tLspServer::notification(const std::string& method, tMessageJson* params) {
  if (method == "textDocument/didOpen") return open(objectParams(params));
  if (method == "textDocument/didChange") return change(objectParams(params));
  if (method == "textDocument/didSave") return save(objectParams(params));
  if (method == "textDocument/didClose") return close(objectParams(params));
}

tPositionEncoding tLspServer::initialize(const tMessageJson* params, std::string& result) const {
  if (_initialized) throw tRequestError{kInvalidRequest, "the server is initialized already"};
  const tMessageJson& capabilities = objectMember(objectParams(params), "capabilities");
  tPositionEncoding encoding = tPositionEncoding::kUtf16;
  const tMessageJson* general = memberOf(capabilities, "general");
  const tMessageJson* encodings = general ? memberOf(*general, "positionEncodings") : nullptr;
  if (encodings && !encodings->is_array()) invalid("positionEncodings is an array");
  if (encodings)
    for (const tMessageJson& offered : *encodings)
      if (isText(offered, "utf-8")) encoding = tPositionEncoding::kUtf8;
  result += "{\"capabilities\":{\"positionEncoding\":";
  result += nQVCommon::jsonText(tJson(encodingName(encoding)));
  result += ",\"textDocumentSync\":{\"openClose\":true,\"change\":";
  result += std::to_string(kSyncFull);
  result +=
      ",\"save\":{\"includeText\":true}},\"documentSymbolProvider\":true,\"hoverProvider\":true,"
      "\"definitionProvider\":true,\"codeActionProvider\":{\"codeActionKinds\":[\"quickfix\","
      "\"source.fixAll\"]}},\"serverInfo\":{\"name\":\"qvini\",\"version\":";
  result += nQVCommon::jsonText(tJson(_version));
  result += "}}";
  return encoding;
}

tOpenDocument& tLspServer::openDocument(const tMessageJson& params) {
  tOpenDocument* document = _documents.find(uriOf(params));
  if (!document) invalid("the document is not open");
  // Loaded once per version; again only where a shortage left nothing kept.
  document->state->analyse(settingsFor(uriOf(params)));
  return *document;
}

size_t tLspServer::offsetAt(const nFix::tLineTable& lines, const tMessageJson& params) const {
  const tMessageJson& position = objectMember(params, "position");
  size_t offset = 0;
  if (!offsetOfClient(lines,
                      {integerMember(position, "line"), integerMember(position, "character")},
                      _encoding, offset))
    invalid("the position is in no line of the document");
  return offset;
}

void tLspServer::documentSymbol(const tAnswerId& id, const tMessageJson* params) {
  const tVersionState& state = *openDocument(objectParams(params)).state;
  // Made twice without the heap, counted and then written, rather than held
  // whole: the outline is several times the document's size.
  const auto write = [&](tTextSink& sink) {
    sink.append(kAnswerStart);
    sink.append(id.text);
    sink.append(",\"result\":");
    writeDocumentSymbols(sink, state, _encoding);
    sink.append('}');
  };
  tTextSink counted;
  write(counted);
  tTextSink written(_out);
  if (!writeFrameHeader(_out, counted.size())) {
    _outputLost = true;
    return;
  }
  write(written);
  if (!written.flush() || !_out.flush()) _outputLost = true;
}

void tLspServer::hover(const tMessageJson* params, std::string& result) {
  const tMessageJson& request = objectParams(params);
  const tVersionState& state = *openDocument(request).state;
  const nFix::tLineTable& lines = state.lines();
  const size_t line = lines.position(offsetAt(lines, request)).line;
  const std::string text = chassisHover(state, _settings, lines.lineStart(line));
  if (text.empty()) {
    result += "null";
    return;
  }
  result += "{\"contents\":{\"kind\":\"plaintext\",\"value\":";
  result += nQVCommon::jsonText(tJson(text));
  result += "},\"range\":";
  writeRange(result, lines, lines.lineStart(line), lines.textEnd(line), _encoding);
  result += '}';
}

void tLspServer::definition(const tMessageJson* params, std::string& result) {
  const tMessageJson& request = objectParams(params);
  const tVersionState& state = *openDocument(request).state;
  const nFix::tLineTable& lines = state.lines();
  const size_t line = lines.position(offsetAt(lines, request)).line;
  size_t header = 0;
  if (!chassisDefinition(state, _settings, lines.lineStart(line), header) ||
      header > state.text().size()) {
    result += "null";
    return;
  }
  const size_t target = lines.position(header).line;
  result += "{\"uri\":";
  result += nQVCommon::jsonText(tJson(uriOf(request)));
  result += ",\"range\":";
  writeRange(result, lines, lines.lineStart(target), lines.textEnd(target), _encoding);
  result += '}';
}

void tLspServer::codeAction(const tMessageJson* params, std::string& result) {
  const tMessageJson& request = objectParams(params);
  tOpenDocument& document = openDocument(request);
  const nFix::tLineTable& lines = document.state->lines();
  const size_t size = document.state->text().size();
  const tMessageJson& range = objectMember(request, "range");
  size_t offsets[2] = {};
  const char* const ends[2] = {"start", "end"};
  for (size_t i = 0; i < 2; ++i) {
    const tMessageJson& position = objectMember(range, ends[i]);
    const tClientPosition asked = {integerMember(position, "line"),
                                   integerMember(position, "character")};
    if (asked.line < 0 || asked.character < 0) invalid("a position counts from 0");
    // A range past the last line reaches the document's end.
    if (!offsetOfClient(lines, asked, _encoding, offsets[i])) offsets[i] = size;
  }
  const tMessageJson* context = memberOf(request, "context");
  const tMessageJson* only = context ? memberOf(*context, "only") : nullptr;
  if (only && !only->is_array()) invalid("only is an array");
  const tActionRequest asked = {&uriOf(request), std::min(offsets[0], offsets[1]),
                                std::max(offsets[0], offsets[1]), only,
                                context ? memberOf(*context, "diagnostics") : nullptr};
  writeCodeActions(result, asked, document, _encoding);
}

void tLspServer::open(tMessageJson& params) {
  tMessageJson& item = objectMember(params, "textDocument");
  const std::string& uri = stringMember(item, "uri");
  const int64_t version = integerMember(item, "version");
  std::unique_ptr<tVersionState> replaced;
  tOpenDocument& document = _documents.put(uri, version, takenText(item, "text"), replaced);
  readDisk(uri, document);
  publish(uri, document);
}

void tLspServer::change(tMessageJson& params) {
  const tMessageJson& item = objectMember(params, "textDocument");
  const std::string& uri = stringMember(item, "uri");
  const int64_t version = integerMember(item, "version");
  tMessageJson* changes = memberOf(params, "contentChanges");
  if (!changes || !changes->is_array()) invalid("contentChanges is an array");
  if (!_documents.find(uri)) invalid("the document is not open");
  // Full sync: the last change holds the whole text.
  if (changes->empty()) return;
  tMessageJson& last = changes->back();
  if (memberOf(last, "range")) invalid("a change is the whole text: the server syncs in full");
  // The file on disk is as the opening or the last save read it. The
  // version before is freed once the new one's diagnostics are out.
  std::unique_ptr<tVersionState> replaced;
  publish(uri, _documents.put(uri, version, takenText(last, "text"), replaced));
}

void tLspServer::save(tMessageJson& params) {
  const std::string& uri = uriOf(params);
  tOpenDocument* document = _documents.find(uri);
  if (!document) invalid("the document is not open");
  const tMessageJson* text = memberOf(params, "text");
  if (text && !text->is_string()) invalid("text is a string");
  std::unique_ptr<tVersionState> replaced;
  if (text) document = &_documents.put(uri, document->version, takenText(params, "text"), replaced);
  readDisk(uri, *document);
  publish(uri, *document);
}

void tLspServer::close(const tMessageJson& params) {
  const std::string uri = uriOf(params);
  _documents.close(uri);
  // Diagnostics of a closed document are the client's to forget.
  sendText(
      "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"uri\":" +
      nQVCommon::jsonText(tJson(uri)) + ",\"diagnostics\":[]}}");
}

void tLspServer::readDisk(const std::string& uri, tOpenDocument& document) {
  document.disk.reset();
  auto disk = std::make_unique<tDiskCopy>();
  if (diskBytesFor(uri, document.state->text(), disk->bytes)) document.disk = std::move(disk);
}

tDocumentSettings tLspServer::settingsFor(const std::string& uri) {
  tDocumentSettings settings = _settings;
  std::string path;
  std::string problem;
  if (!pathOfFileUri(uri, path)) path.clear();
  // A config that cannot be read is said, and the options alone choose.
  if (!nSelection::kindsOfDocument(_selection, path, settings.kinds, problem)) logToClient(problem);
  return settings;
}

void tLspServer::publish(const std::string& uri, tOpenDocument& document) {
  tVersionState& state = *document.state;
  const tDocumentSettings settings = settingsFor(uri);
  state.analyse(settings);
  const std::string& text = state.text();
  const bool fromDisk = document.disk && differsInHiddenBytesOnly(document.disk->bytes, text);
  if (fromDisk && !document.disk->diagnoses)
    document.disk->diagnoses =
        std::make_unique<std::vector<tDiagnosis>>(diagnose(document.disk->bytes, uri, settings));
  const std::vector<tDiagnosis>& diagnoses =
      fromDisk ? *document.disk->diagnoses : state.diagnoses();
  // Of each diagnosis, its finding in the editor's text: the same one when
  // the text is what was diagnosed; else one with its code and message.
  // What the file's own bytes show and the text does not is said to be so.
  std::vector<size_t> findings(diagnoses.size(), kNoFinding);
  std::vector<bool> inText(diagnoses.size(), !fromDisk);
  if (fromDisk) {
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < state.diagnoses().size(); ++i)
      seen.emplace(state.diagnoses()[i].code + '\n' + state.diagnoses()[i].message, i);
    for (size_t i = 0; i < diagnoses.size(); ++i) {
      const auto found = seen.find(diagnoses[i].code + '\n' + diagnoses[i].message);
      if (found == seen.end()) continue;
      findings[i] = state.diagnoses()[found->second].finding;
      inText[i] = true;
    }
  } else if (state.document()) {
    for (size_t i = 0; i < diagnoses.size(); ++i) findings[i] = diagnoses[i].finding;
  }
  const nFix::tLineTable& lines = state.lines();
  // The message is written as text, one diagnostic at a time, rather than
  // built as one JSON value: taking apart a value of a million members
  // asks for memory, and a shortage met while an error unwinds would end
  // the server.
  std::string body =
      "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"uri\":" +
      nQVCommon::jsonText(tJson(uri)) + ",\"version\":" + std::to_string(document.version) +
      ",\"diagnostics\":[";
  std::vector<tPublished> published;
  published.reserve(diagnoses.size());
  for (size_t i = 0; i < diagnoses.size(); ++i) {
    const tDiagnosis& diagnosis = diagnoses[i];
    const size_t start = offsetOfLine(lines, diagnosis.line, diagnosis.column);
    // A finding about a line covers the rest of it; one about the whole
    // document stands at its start.
    const size_t end = diagnosis.line == 0 ? start : textEndOfLine(lines, diagnosis.line);
    if (i != 0) body += ',';
    body += "{\"range\":";
    writeRange(body, lines, start, end, _encoding);
    body += ",\"severity\":";
    body += std::to_string(static_cast<int>(diagnosis.severity));
    body += ",\"code\":";
    body += nQVCommon::jsonText(tJson(diagnosis.code));
    body += ",\"source\":\"qvini\",\"message\":";
    body +=
        nQVCommon::jsonText(tJson(inText[i] ? diagnosis.message : diagnosis.message + kFromDisk));
    if (findings[i] != kNoFinding) writeFixData(body, state, findings[i]);
    body += '}';
    published.push_back(
        {clientPosition(lines, start, _encoding).line, diagnosis.code, findings[i]});
  }
  body += "]}}";
  document.published = std::move(published);
  sendText(body);
}

void tLspServer::sendText(std::string_view body) {
  if (!writeFrame(_out, {body})) _outputLost = true;
}

void tLspServer::fail(std::string_view id, int code, const std::string& message) {
  std::string body = "{\"jsonrpc\":\"2.0\",\"id\":";
  body += id;
  body += ",\"error\":{\"code\":";
  body += std::to_string(code);
  body += ",\"message\":";
  body += nQVCommon::jsonText(tJson(message));
  body += "}}";
  sendText(body);
}

void tLspServer::outOfMemory(const tAnswerId& id) {
  // Written without the heap: the fixed text around the id, as the message
  // wrote it, in room on the stack.
  char text[kFallbackSize];
  int length = 0;
  if (id.isNotification) {
    length = std::snprintf(text, sizeof text,
                           "{\"jsonrpc\":\"2.0\",\"method\":\"window/logMessage\",\"params\":{"
                           "\"type\":%d,\"message\":\"qvini lsp: out of memory\"}}",
                           kMessageError);
  } else {
    length =
        std::snprintf(text, sizeof text, ",\"error\":{\"code\":%d,\"message\":\"out of memory\"}}",
                      kInternalError);
  }
  const std::string_view rest(text, static_cast<size_t>(length));
  const bool written = id.isNotification ? writeFrame(_out, {rest})
                                         : writeFrame(_out, {kAnswerStart, id.text, rest});
  if (!written) _outputLost = true;
}

void tLspServer::logToClient(const std::string& message) {
  sendText("{\"jsonrpc\":\"2.0\",\"method\":\"window/logMessage\",\"params\":{\"type\":" +
           std::to_string(kMessageError) +
           ",\"message\":" + nQVCommon::jsonText(tJson("qvini lsp: " + message)) + "}}");
}

}  // namespace nLsp
}  // namespace nQVIni
