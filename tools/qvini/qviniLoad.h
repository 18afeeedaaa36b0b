// How every qvini command loads its file: a document with the options'
// settings, loaded by the INI library exactly as the component loads it.
#pragma once
#include <cstdint>
#include <string>

#include "ini/ini.h"
#include "tools/qvini/qviniOptions.h"

struct tIniObserver;

namespace nQVIni {

// Said when memory runs out, in the library or in the tool.
constexpr const char* kOutOfMemoryText = "out of memory";
// The operand that names standard input (check), and the name it goes by.
constexpr const char* kStandardInput = "-";
constexpr const char* kStandardInputName = "<stdin>";

struct tLoadedDocument {
  tIniDocumentOwner document;  // null when it could not be created
  int32_t result;              // iniLoadFile's; -12 without a document
};

// Loads the file named by the first operand (dump, get).
tLoadedDocument loadDocument(const tQviniOptions& options);
// Loads `path`, or standard input for kStandardInput, telling `observer`
// what the loader makes of each line.
tLoadedDocument loadObserved(const tQviniOptions& options, const std::string& path,
                             const tIniObserver* observer);

}  // namespace nQVIni
