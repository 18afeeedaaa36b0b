// The form of a parameter block that values are written to. Each write
// appends after the values written before and is handed on to the storage
// that a derived block supplies; nothing is done while the status code is
// negative.
#pragma once
#include <cstdint>
#include <string>
#include "platform/qvhub/iControlParameterBlock.h"

namespace nQVDRV100 {

class QVHUB_API tDelegatingControlParameterBlock : public iControlParameterBlock {
 public:
  ~tDelegatingControlParameterBlock() override;

  virtual void writeString(const std::string& value, int32_t& status);
  virtual void writeU32(uint32_t value, int32_t& status);

 protected:
  tDelegatingControlParameterBlock();
  // Called only while the status code is not negative.
  virtual void appendString(const char* data, uint32_t length, int32_t& status) = 0;
  virtual void appendU32(uint32_t value, int32_t& status) = 0;
};

}  // namespace nQVDRV100
