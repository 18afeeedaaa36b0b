// The documents the client has open, as it last sent them: full text each
// time, so a change replaces the whole text.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace nQVIni {
namespace nLsp {

struct tOpenDocument {
  int64_t version;
  std::string text;
};

class tDocumentStore {
 public:
  // Opens or replaces; the text is taken over. On a shortage of memory the
  // store stays as it was.
  const tOpenDocument& put(const std::string& uri, int64_t version, std::string text);
  // Null when the document is not open.
  const tOpenDocument* find(const std::string& uri) const;
  void close(const std::string& uri) { _documents.erase(uri); }

 private:
  std::unordered_map<std::string, tOpenDocument> _documents;
};

}  // namespace nLsp
}  // namespace nQVIni
