// What every file must give the tiers of qvini fix, for the fuzzer and the
// sweep of the seeds and generated files: no tier refuses the file or fails
// to settle, the safe and unsafe tiers keep every lookup of the component,
// the edits given are the bytes written, and a second run changes nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/loadSettings.h"

namespace nQVTest {

// The document's settings from one byte: the syntax flags in the low 4
// bits, bit 4 keeps repeats apart (--no-merge), bit 5 compares case.
nQVIni::tLoadSettings fixSettingsOf(uint8_t byte);

// A file made from `recipe`: each byte picks a line of what people write
// into the system file and get wrong (chassis headers and their near
// misses, the address and its pieces in either case, repeats, headers made
// comments, NUL bytes and mixed line ends), and the next its value.
std::string generatedSystemFile(const uint8_t* recipe, size_t size);

// What breaks the property on `bytes`; empty when it holds. A shortage of
// memory breaks nothing.
std::string fixPropertyFault(const std::string& bytes, const nQVIni::tLoadSettings& settings);

}  // namespace nQVTest
