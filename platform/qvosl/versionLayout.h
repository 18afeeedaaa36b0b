// The packed version word's bit layout, for the platform's own printing and
// for whoever takes a word apart or puts one together from its fields.
#pragma once
#include <cstdint>

namespace nQVOSLVersion {

// A field of the word: where it starts and its width as a mask.
struct tField {
  uint32_t shift;
  uint32_t mask;
};

// The numeric order of the words is version order: major first.
constexpr tField kMajor = {24, 0xFFu};
constexpr tField kMinor = {20, 0xFu};
constexpr tField kUpdate = {16, 0xFu};
constexpr tField kPhase = {12, 0xFu};
constexpr tField kBuild = {0, 0xFFFu};

// The phases that have a letter of their own; every other one prints 'x'.
constexpr uint32_t kPhaseDevelopment = 0x4;  // 'd'
constexpr uint32_t kPhaseAlpha = 0x8;        // 'a'
constexpr uint32_t kPhaseBeta = 0xA;         // 'b'
constexpr uint32_t kPhaseRelease = 0xC;      // 'f'

constexpr uint32_t fieldOf(uint32_t packed, tField field) {
  return (packed >> field.shift) & field.mask;
}

constexpr bool fits(uint32_t value, tField field) { return value <= field.mask; }

// The word of the fields, each of which fits its field.
constexpr uint32_t packVersion(uint32_t major, uint32_t minor, uint32_t update, uint32_t phase,
                               uint32_t build) {
  return major << kMajor.shift | minor << kMinor.shift | update << kUpdate.shift |
         phase << kPhase.shift | build << kBuild.shift;
}

}  // namespace nQVOSLVersion
