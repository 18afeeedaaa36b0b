// A document as text, for comparing documents: shared by the INI library's
// tests and its fuzzer, so free of the test framework.
#pragma once
#include <string>

#include "ini/ini.h"

namespace nQVTest {

// One line per section ("[name]@line") and per item ("tag=value@line" with
// "q=N" when a quote was removed, "<null>" for a missing value).
std::string describe(const tIniDocument* document);
// describe() plus firstBadLine and lastItemLine.
std::string describeAll(const tIniDocument* document);

}  // namespace nQVTest
