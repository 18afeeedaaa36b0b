#include "tools/qvini/lsp/lspDocuments.h"

#include <utility>

namespace nQVIni {
namespace nLsp {

const tOpenDocument& tDocumentStore::put(const std::string& uri, int64_t version,
                                         std::string text) {
  // The entry is made before the text is moved in, so that a refused
  // insertion leaves no half-made document.
  tOpenDocument& document =
      _documents.try_emplace(uri, tOpenDocument{version, std::string()}).first->second;
  document.version = version;
  document.text.swap(text);
  return document;
}

const tOpenDocument* tDocumentStore::find(const std::string& uri) const {
  const auto found = _documents.find(uri);
  return found == _documents.end() ? nullptr : &found->second;
}

}  // namespace nLsp
}  // namespace nQVIni
