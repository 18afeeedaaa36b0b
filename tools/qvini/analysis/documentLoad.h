// A load of bytes the tool holds (an editor's, or a fix's result) with the
// INI library exactly as a load of the file would go: the byte-order check,
// then the line reader and the parse.
#pragma once
#include <cstdint>
#include <string_view>

#include "ini/ini.h"
#include "tools/qvini/loadSettings.h"

struct tIniObserver;

namespace nQVIni {

struct tLoadedDocument {
  tIniDocumentOwner document;  // null when it could not be created
  int32_t result;              // the load's; -12 without a document
};

// An empty document with `settings`; null when memory runs out.
tIniDocumentOwner createDocument(const tLoadSettings& settings);

// Loads `bytes`, telling `observer` (may be null) what the loader makes of
// each line.
tLoadedDocument loadBytes(std::string_view bytes, const tLoadSettings& settings,
                          const tIniObserver* observer);

}  // namespace nQVIni
