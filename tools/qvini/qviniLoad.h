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

// The same load, keeping in `bytes` every byte the loader read (for
// positions as an editor counts them): still one read of the file. A file
// that the loader would refuse is handed to it by path, for its own error.
tLoadedDocument loadObservedKeeping(const tQviniOptions& options, const std::string& path,
                                    const tIniObserver* observer, std::string& bytes);

// Whether a failed load is the file's own outcome, one every chassis
// records: the loader refused what stands at `path` (standard input too), a
// file that exists, for its encoding, its rights or a read that failed. A
// shortage, a path that names nothing and a folder are not.
bool isRefusedFile(const std::string& path, int32_t result);

// False when standard input is a device or a console, which the loader
// refuses (a device may never end).
bool standardInputIsReadable();

}  // namespace nQVIni
