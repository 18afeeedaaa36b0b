// The platform's packed version: one unsigned 32-bit word whose numeric order
// is version order, its fields laid out as versionLayout.h says; 0x1100C000
// reads "17.0.0f0".
#pragma once
#include <cstdint>
#include "platform/qvosl/qvoslApi.h"

class QVOSL_API tSSVersion {
 public:
  // The longest text toString writes, terminator included.
  static const uint32_t kTextCapacity = 16;

  tSSVersion(uint32_t packed = 0);
  uint32_t getPacked() const;
  // Writes the version's text, NUL-terminated, within kTextCapacity bytes.
  void toString(char* buffer) const;

 private:
  uint32_t _packed;
};
