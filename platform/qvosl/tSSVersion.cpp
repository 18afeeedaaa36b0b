// The version's text: "major.minor.update", the phase letter, the build.
#include "platform/qvosl/tSSVersion.h"
#include <cstdio>

namespace {

char phaseLetter(uint32_t phase) {
  switch (phase) {
    case 0x4:
      return 'd';
    case 0x8:
      return 'a';
    case 0xA:
      return 'b';
    case 0xC:
      return 'f';
    default:
      return 'x';
  }
}

}  // namespace

tSSVersion::tSSVersion(uint32_t packed) : _packed(packed) {}

uint32_t tSSVersion::getPacked() const { return _packed; }

void tSSVersion::toString(char* buffer) const {
  // The widest fields give "255.15.15x4095", 15 bytes with the terminator.
  std::snprintf(buffer, kTextCapacity, "%u.%u.%u%c%u", (_packed >> 24) & 0xFFu,
                (_packed >> 20) & 0xFu, (_packed >> 16) & 0xFu, phaseLetter((_packed >> 12) & 0xFu),
                _packed & 0xFFFu);
}
