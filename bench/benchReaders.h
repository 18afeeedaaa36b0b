// The readers the comparison times. Each one does the whole job a caller
// pays for: read the file, find the section and the item, copy the value,
// and give back everything it took.
#pragma once
#include <string>
#include <vector>

namespace nBench {

struct tReader {
  const char* name;
  // The value of `key` in `section` of the file; empty when missing. The
  // bare read returns the number of line feeds instead.
  std::string (*lookUp)(const std::string& path, const char* section, const char* key);
};

// The bare read first, this library second, then the peers of this build.
std::vector<tReader> benchReaders();

std::string bareRead(const std::string& path, const char* section, const char* key);
std::string thisLibrary(const std::string& path, const char* section, const char* key);
// Defined only where the peer is built (see bench/CMakeLists.txt).
std::string inihMap(const std::string& path, const char* section, const char* key);
std::string simpleIni(const std::string& path, const char* section, const char* key);
std::string profileString(const std::string& path, const char* section, const char* key);

}  // namespace nBench
