// The outline of a document: its sections with their items, as the INI
// library loads the editor's bytes.
#pragma once
#include <string_view>

#include "common/jsonText.h"
#include "tools/qvini/lsp/lspDocumentLoad.h"
#include "tools/qvini/lsp/lspClientPosition.h"

namespace nQVIni {
namespace nLsp {

// The protocol's DocumentSymbol array; empty when the load fails.
nQVCommon::tJson documentSymbols(std::string_view bytes, const tDocumentSettings& settings,
                                 tPositionEncoding encoding);

}  // namespace nLsp
}  // namespace nQVIni
