#include "tools/qvini/lsp/lspDocuments.h"

#include <utility>

namespace nQVIni {
namespace nLsp {

tOpenDocument& tDocumentStore::put(const std::string& uri, int64_t version, std::string text,
                                   std::unique_ptr<tVersionState>& replaced) {
  // The new version's state and the entry are made before anything is
  // replaced, so that a refusal leaves the store as it was.
  auto state = std::make_unique<tVersionState>(std::move(text));
  tOpenDocument& document =
      _documents.try_emplace(uri, tOpenDocument{version, nullptr, nullptr, {}}).first->second;
  document.version = version;
  replaced = std::move(document.state);
  document.state = std::move(state);
  document.published.clear();
  return document;
}

tOpenDocument* tDocumentStore::find(const std::string& uri) {
  const auto found = _documents.find(uri);
  return found == _documents.end() ? nullptr : &found->second;
}

}  // namespace nLsp
}  // namespace nQVIni
