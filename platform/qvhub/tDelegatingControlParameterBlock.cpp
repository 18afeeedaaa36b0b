// Writes honour the status convention and hand the value on to the storage
// of the derived block.
#include "platform/qvhub/tDelegatingControlParameterBlock.h"

namespace nQVDRV100 {

tDelegatingControlParameterBlock::tDelegatingControlParameterBlock() {}

tDelegatingControlParameterBlock::~tDelegatingControlParameterBlock() {}

void tDelegatingControlParameterBlock::writeString(const std::string& value, int32_t& status) {
  if (status < 0) return;
  // Only the caller's bytes are read: the string may come from another
  // allocator and is never copied or resized here.
  appendString(value.data(), static_cast<uint32_t>(value.size()), status);
}

void tDelegatingControlParameterBlock::writeU32(uint32_t value, int32_t& status) {
  if (status < 0) return;
  appendU32(value, status);
}

}  // namespace nQVDRV100
