// The outline of a document: its sections with their items, as the INI
// library loaded the editor's bytes.
#pragma once
#include "tools/qvini/lsp/lspClientPosition.h"
#include "tools/qvini/lsp/lspTextSink.h"
#include "tools/qvini/lsp/lspVersionState.h"

namespace nQVIni {
namespace nLsp {

// Appends to `sink` the protocol's DocumentSymbol array of the version's
// document, one symbol at a time and without the heap, so that an answer
// many times the document's size is written as it is made; empty when the
// load failed.
void writeDocumentSymbols(tTextSink& sink, const tVersionState& state, tPositionEncoding encoding);

}  // namespace nLsp
}  // namespace nQVIni
