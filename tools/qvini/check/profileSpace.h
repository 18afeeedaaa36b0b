// White space as Windows' profile functions trim it: the loader's, and
// Ctrl-Z, which they take for white space where they trim a line, a tag or a
// value and the loader keeps as a byte of the text.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"

namespace nQVIni {

constexpr char kCtrlZ = '\x1a';

inline bool profileSpace(char c) {
  return c == kCtrlZ || iniIsSpace(static_cast<unsigned char>(c));
}

// `text` without the white space they trim at its start, and at its end
// where `atEnd`.
inline std::string_view profileTrimmed(std::string_view text, bool atEnd = true) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && profileSpace(text[begin])) ++begin;
  while (atEnd && end > begin && profileSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Whether they read `tag`, which is not the key to the loader, as the key:
// it is once they trim Ctrl-Z from it (they compare tags without case).
inline bool profileReadsAsKey(const char* tag) {
  const std::string_view whole(tag);
  const std::string_view trimmed = profileTrimmed(whole);
  return trimmed.size() != whole.size() &&
         iniCompareNames(0, std::string(trimmed).c_str(), nQVSystemFile::kAddressKey) == 0;
}

}  // namespace nQVIni
