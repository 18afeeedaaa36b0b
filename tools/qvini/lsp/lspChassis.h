// What check makes of the chassis where the cursor stands, for hover: on a
// slot-1 header or its address item, what initializing that chassis sends
// or why it records its error; on a near miss, the name it needs. Taken
// from check's findings and its per-chassis lookups on one load of the
// editor's bytes, as the diagnostics are.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/qvini/lsp/lspDocumentLoad.h"

namespace nQVIni {
namespace nLsp {

// The text for line `line` (from 1); empty when check says nothing there of
// a chassis.
std::string chassisHover(std::string_view bytes, const tDocumentSettings& settings, int32_t line);

}  // namespace nLsp
}  // namespace nQVIni
