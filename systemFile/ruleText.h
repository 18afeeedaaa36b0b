// The rule's words in the texts of the tools' help and messages, filled in
// from systemFileRule.h so that each is written out once:
//   %FILE%     the file's name             %KEY%      the key
//   %FILES%    the names of system files a folder search takes ("...*.ini")
//   %FORMAT%   the section's format        %CUT%      the cut character
//   %SECTION%  the section of chassis N, as people write it ("...<N>...")
//   %MISSING%  the code of a missing address
//   %UNLOADED% the code of a file that could not be loaded
//   %REQUEST%  the number of the request that initialization sends
#pragma once
#include <cstring>
#include <string>

#include "systemFile/driverRequests.h"
#include "systemFile/systemFileRule.h"

namespace nQVSystemFile {

// The section's format with its number shown as "<N>".
inline std::string sectionPattern() {
  std::string pattern = kSectionFormat;
  const std::size_t number = pattern.find("%u");
  return pattern.replace(number, 2, "<N>");
}

// The file's name with '*' before its extension: the names, in any case,
// that a search of a folder takes for system files.
inline std::string fileNamePattern() {
  std::string pattern = kFileName;
  return pattern.insert(pattern.rfind('.'), "*");
}

inline std::string ruleText(const char* text) {
  const struct {
    const char* mark;
    std::string by;
  } marks[] = {
      {"%FILE%", kFileName},
      {"%FILES%", fileNamePattern()},
      {"%FORMAT%", kSectionFormat},
      {"%SECTION%", sectionPattern()},
      {"%KEY%", kAddressKey},
      {"%CUT%", std::string(1, kAddressCut)},
      {"%MISSING%", std::to_string(kErrAddressMissing)},
      {"%UNLOADED%", std::to_string(kErrNotLoaded)},
      {"%REQUEST%", std::to_string(kInitializeRequest)},
  };
  std::string filled;
  for (const char* at = text; *at != '\0';) {
    bool replaced = false;
    for (const auto& mark : marks) {
      const std::size_t length = std::strlen(mark.mark);
      if (std::strncmp(at, mark.mark, length) == 0) {
        filled += mark.by;
        at += length;
        replaced = true;
        break;
      }
    }
    if (!replaced) filled += *at++;
  }
  return filled;
}

}  // namespace nQVSystemFile
