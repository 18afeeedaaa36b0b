// The control requests that the hooks send a chassis's driver. Initializing
// sends one once the rule has given the address text: its parameter block
// holds the address text, then the chassis number; no request goes out once
// an error is recorded. Finalizing sends one without a block, whatever the
// status holds. The hooks send them; the tools that explain the file name
// them.
#pragma once
#include <cstdint>

namespace nQVSystemFile {

constexpr uint32_t kInitializeRequest = 0;
// The initialize request's block fields, in the order they are written.
enum class tInitializeField { kAddressText, kChassisNumber };

constexpr uint32_t kFinalizeRequest = 1;

}  // namespace nQVSystemFile
