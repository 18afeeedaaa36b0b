// The outline of a document: its sections with their items, as the INI
// library loads the editor's bytes.
#pragma once
#include <string>
#include <string_view>

#include "common/jsonText.h"
#include "tools/qvini/lsp/lspDocumentLoad.h"
#include "tools/qvini/lsp/lspClientPosition.h"

namespace nQVIni {
namespace nLsp {

// Appends to `text` the protocol's DocumentSymbol array, written one
// section at a time; empty when the load fails.
void writeDocumentSymbols(std::string& text, std::string_view bytes,
                          const tDocumentSettings& settings, tPositionEncoding encoding);

}  // namespace nLsp
}  // namespace nQVIni
