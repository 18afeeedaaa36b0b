// What check makes of the chassis where the cursor stands. For hover: on a
// slot-1 header or its address item, what initializing that chassis sends
// or why it records its error; on a near miss, the name it needs. For go to
// definition: the section that the chassis's initialization reads. Taken
// from check's findings and its per-chassis lookups on the version's one
// load, the diagnostics' own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/lsp/lspVersionState.h"

namespace nQVIni {
namespace nLsp {

// The text for the line that begins at byte `lineStart`; empty when check
// says nothing there of a chassis.
std::string chassisHover(const tVersionState& state, const tLoadSettings& settings,
                         size_t lineStart);

// Where the header of the section that chassis N's initialization reads
// begins, when the line that begins at byte `lineStart` is a header naming
// chassis N ("Chassis<N>" or "Chassis<N>Slot<M>", as the document compares
// names, with no leading zeros) or holds a finding about it (the chassis
// check names for it); false when there is no such section. A same-address
// finding leads to the chassis that sends the address too.
bool chassisDefinition(const tVersionState& state, const tLoadSettings& settings, size_t lineStart,
                       size_t& header);

}  // namespace nLsp
}  // namespace nQVIni
