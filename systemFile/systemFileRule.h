// How the initialization hook reads the system description file: which file,
// which section and key, what it keeps of the value, and what it records
// when that fails. The hook, the tools that explain the file, and the
// harness that places it all take the rule from here.
#pragma once
#include <cstdint>
#include <cstring>

namespace nQVSystemFile {

// The file, in the Windows directory.
constexpr const char* kFileName = "pxiesys.ini";
// The section of chassis N: the number unsigned, in decimal, without leading
// zeros. "Chassis4294967295Slot1", the longest, has 22 characters.
constexpr const char* kSectionFormat = "Chassis%uSlot1";
constexpr uint32_t kLongestSectionName = 22;
// The key in that section, and the character its value is cut at.
constexpr const char* kAddressKey = "AddressInfo";
constexpr char kAddressCut = ';';

// What the hook records, always with the same source lines: these lines are
// the system's own, part of what a caller reads in the status, and must not
// follow the lines of the file that records them.
constexpr int32_t kErrNotLoaded = -50204;  // the file could not be loaded
constexpr uint32_t kLineNotLoaded = 125;
constexpr int32_t kErrAddressMissing = -50207;  // no section, no key, or no value
constexpr uint32_t kLineAddressMissing = 144;

// The length of the address text that a value gives: what stands before its
// first cut character, untrimmed; all of it when there is none.
inline std::size_t sentAddressLength(const char* value) {
  const char* cut = std::strchr(value, kAddressCut);
  return cut ? static_cast<std::size_t>(cut - value) : std::strlen(value);
}

}  // namespace nQVSystemFile
