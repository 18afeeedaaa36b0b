// A parameter block of a control request, as the driver reads it.
#pragma once
#include <cstdint>
#include <string>
#include "platform/qvhub/qvhubApi.h"

namespace nQVDRV100 {

enum tControlValueKind { kControlValueString, kControlValueU32 };

class QVHUB_API iControlParameterBlock {
 public:
  virtual ~iControlParameterBlock();
  virtual uint32_t getValueCount() const = 0;
  virtual tControlValueKind getValueKind(uint32_t index) const = 0;
  // The value at index (0-based); empty or 0 when the index or kind is off.
  virtual const char* getString(uint32_t index) const = 0;
  virtual uint32_t getU32(uint32_t index) const = 0;
};

}  // namespace nQVDRV100
