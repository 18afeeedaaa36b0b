// A load of an open document's bytes, the ones the editor holds rather
// than the file on disk, with the INI library exactly as a load of the file
// would go: the byte-order check, then the line reader and the parse.
#pragma once
#include <cstdint>
#include <string_view>

#include "ini/ini.h"
#include "tools/qvini/selection/kindSet.h"

struct tIniObserver;

namespace nQVIni {
namespace nLsp {

// The document's settings before the load, as qvini's options set them.
struct tDocumentSettings {
  uint32_t flags;
  bool merges;
  bool caseSensitive;
  // The kinds the server reports and fixes for the document (its qvini.ini).
  nSelection::tKindSet kinds = nSelection::allKinds();
};

struct tLoadedBytes {
  tIniDocumentOwner document;  // null when it could not be created
  int32_t result;              // the load's; -12 without a document
};

tLoadedBytes loadBytes(std::string_view bytes, const tDocumentSettings& settings,
                       const tIniObserver* observer);

}  // namespace nLsp
}  // namespace nQVIni
