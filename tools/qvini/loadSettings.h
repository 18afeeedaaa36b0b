// The document's settings before a load, as qvini's options set them: the
// one settings type of every load the tool makes, of a file or of bytes.
#pragma once
#include <cstdint>

#include "ini/ini.h"

namespace nQVIni {

struct tLoadSettings {
  uint32_t flags = iniDefaultFlags;
  bool merges = true;  // sections of one name become one (--no-merge keeps them apart)
  bool caseSensitive = false;
};

}  // namespace nQVIni
