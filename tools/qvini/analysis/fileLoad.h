// How qvini loads a file it is named: a document with the settings, loaded
// by the INI library exactly as the component loads it.
#pragma once
#include <string>

#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/loadSettings.h"

struct tIniObserver;

namespace nQVIni {

// The operand that names standard input (check), and the name it goes by.
constexpr const char* kStandardInput = "-";
constexpr const char* kStandardInputName = "<stdin>";

// Loads the file at `path` as the component would (dump, get).
tLoadedDocument loadPath(const tLoadSettings& settings, const std::string& path);
// Loads `path`, or standard input for kStandardInput, telling `observer`
// what the loader makes of each line.
tLoadedDocument loadObserved(const tLoadSettings& settings, const std::string& path,
                             const tIniObserver* observer);

// The same load, keeping in `bytes` every byte the loader read (for
// positions as an editor counts them): still one read of the file. A file
// that the loader would refuse is handed to it by path, for its own error.
tLoadedDocument loadObservedKeeping(const tLoadSettings& settings, const std::string& path,
                                    const tIniObserver* observer, std::string& bytes);

// False when standard input is a device or a console, which the loader
// refuses (a device may never end).
bool standardInputIsReadable();

}  // namespace nQVIni
