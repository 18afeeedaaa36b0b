// qvini fix's fixes as code actions: each fix of a document as a quick fix
// with qvini fix's title (bring-up fixes marked), offered where its edit is
// and for its finding's diagnostic wherever the edit is, and "fix all safe"
// as a source action with the edits of qvini fix's own passes. The edits
// are qvini fix's byte edits in the client's positions.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/qvini/lsp/lspClientPosition.h"
#include "tools/qvini/lsp/lspDocuments.h"
#include "tools/qvini/lsp/lspParsedMessage.h"

namespace nQVIni {
namespace nLsp {

struct tActionRequest {
  const std::string* uri;
  size_t start;  // the range asked about, in bytes
  size_t end;
  const tMessageJson* only;         // the kinds asked for, or null for any
  const tMessageJson* diagnostics;  // the client's diagnostics of the range, or null
};

// Appends to `text` the protocol's (CodeAction | Command)[] for the open
// version of `document`, whose fixes are judged the first time and kept;
// a failure of the fixes' work throws tRequestError.
void writeCodeActions(std::string& text, const tActionRequest& request, tOpenDocument& document,
                      tPositionEncoding encoding);

}  // namespace nLsp
}  // namespace nQVIni
