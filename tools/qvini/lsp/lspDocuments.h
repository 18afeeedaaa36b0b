// The documents the client has open, as it last sent them: full text each
// time, so a change replaces the whole text, and with it what the server
// loaded of the version before.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/qvini/lsp/lspDiagnose.h"
#include "tools/qvini/lsp/lspVersionState.h"

namespace nQVIni {
namespace nLsp {

// The document's file as it was read at the opening or the last save, when
// its bytes may be the editor's text with bytes that an editor hides; the
// diagnoses of those bytes once they were needed.
struct tDiskCopy {
  std::string bytes;
  std::unique_ptr<std::vector<tDiagnosis>> diagnoses;
};

// A diagnostic as it was published, for code actions to know it again.
struct tPublished {
  int64_t line;  // the client's line of its start
  std::string code;
  size_t finding;  // its finding in the version's state, or kNoFinding
};
constexpr size_t kNoFinding = static_cast<size_t>(-1);

struct tOpenDocument {
  int64_t version;
  std::unique_ptr<tVersionState> state;  // never null
  std::unique_ptr<tDiskCopy> disk;       // null without such a file
  std::vector<tPublished> published;
};

class tDocumentStore {
 public:
  // Opens or replaces; the text is taken over, and the state it replaces
  // handed to `replaced`, for the caller to free when it has the time. On a
  // shortage of memory the store stays as it was.
  tOpenDocument& put(const std::string& uri, int64_t version, std::string text,
                     std::unique_ptr<tVersionState>& replaced);
  // Null when the document is not open.
  tOpenDocument* find(const std::string& uri);
  void close(const std::string& uri) { _documents.erase(uri); }

 private:
  std::unordered_map<std::string, tOpenDocument> _documents;
};

}  // namespace nLsp
}  // namespace nQVIni
