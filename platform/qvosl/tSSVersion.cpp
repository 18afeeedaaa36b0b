// The version's text: "major.minor.update", the phase letter, the build.
#include "platform/qvosl/tSSVersion.h"
#include <cstdio>

#include "platform/qvosl/versionLayout.h"

namespace {

using namespace nQVOSLVersion;

char phaseLetter(uint32_t phase) {
  switch (phase) {
    case kPhaseDevelopment:
      return 'd';
    case kPhaseAlpha:
      return 'a';
    case kPhaseBeta:
      return 'b';
    case kPhaseRelease:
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
  std::snprintf(buffer, kTextCapacity, "%u.%u.%u%c%u", fieldOf(_packed, kMajor),
                fieldOf(_packed, kMinor), fieldOf(_packed, kUpdate),
                phaseLetter(fieldOf(_packed, kPhase)), fieldOf(_packed, kBuild));
}
