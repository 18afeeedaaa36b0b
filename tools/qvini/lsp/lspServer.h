// The language server: the protocol's life cycle, the open documents, their
// diagnostics, outline, hover, definitions and code actions, one message
// at a time.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/jsonText.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/lsp/lspDocumentSettings.h"
#include "tools/qvini/lsp/lspDocuments.h"
#include "tools/qvini/lsp/lspMessageId.h"
#include "tools/qvini/lsp/lspParsedMessage.h"
#include "tools/qvini/lsp/lspClientPosition.h"
#include "tools/qvini/selection/runSelection.h"

namespace nQVIni {
namespace nLsp {

class tLspServer {
 public:
  // `out` carries the messages to the client; `log` (standard error) says why
  // the server ends early.
  tLspServer(std::ostream& out, std::ostream& log, const tLoadSettings& settings,
             const char* version);
  // Reads messages from `in` until the client's exit, the input's end, a
  // header that lies or an output that cannot be written; the exit status.
  int serve(std::istream& in);
  // The kinds it reports, before it serves: the command line's.
  void choose(const nSelection::tSelectionOptions& selection) { _selection = selection; }

 private:
  void handle(const std::string& body);
  // A notification takes the texts it keeps out of `params`.
  void dispatch(const std::string& method, const tAnswerId& id, tMessageJson* params);
  // Appends the result of request `method` to `answer`, and the answer's end.
  void request(const std::string& method, const tMessageJson* params, std::string& answer);
  void notification(const std::string& method, tMessageJson* params);
  // Appends initialize's result; the position encoding it settles on.
  tPositionEncoding initialize(const tMessageJson* params, std::string& result) const;
  // Writes its answer itself, as a stream.
  void documentSymbol(const tAnswerId& id, const tMessageJson* params);
  void hover(const tMessageJson* params, std::string& result);
  void definition(const tMessageJson* params, std::string& result);
  void codeAction(const tMessageJson* params, std::string& result);
  // The open document that `params` name, its version analysed, and the
  // byte at their position.
  tOpenDocument& openDocument(const tMessageJson& params);
  size_t offsetAt(const nFix::tLineTable& lines, const tMessageJson& params) const;
  void open(tMessageJson& params);
  void change(tMessageJson& params);
  void save(tMessageJson& params);
  void close(const tMessageJson& params);
  // Reads the file of `uri` again, for a document opened or saved.
  void readDisk(const std::string& uri, tOpenDocument& document);
  // The settings of the document `uri` names: the kinds its qvini.ini
  // reports among them.
  tDocumentSettings settingsFor(const std::string& uri);
  void publish(const std::string& uri, tOpenDocument& document);

  void sendText(std::string_view body);
  // `id` is the JSON text of the request's id.
  void fail(std::string_view id, int code, const std::string& message);
  // The answer to a refusal of memory, made without the heap: to the request,
  // or to the client's log for a notification.
  void outOfMemory(const tAnswerId& id);
  void logToClient(const std::string& message);

  std::ostream& _out;
  std::ostream& _log;
  tDocumentSettings _settings;
  nSelection::tSelectionOptions _selection;
  const char* _version;
  tPositionEncoding _encoding = tPositionEncoding::kUtf16;
  tDocumentStore _documents;
  bool _initialized = false;
  bool _shutDown = false;
  bool _exited = false;
  bool _outputLost = false;
};

}  // namespace nLsp
}  // namespace nQVIni
