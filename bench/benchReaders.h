// The readers the comparison times. Each one does the whole job a caller
// pays for: read the file, find the section and the item, copy the value,
// and give back everything it took.
#pragma once
#include <string>
#include <vector>

namespace nBench {

typedef std::string (*tLookUp)(const std::string& path, const char* section, const char* key);

struct tReader {
  const char* name;
  // The value of `key` in `section` of the file; empty when missing. The
  // bare read returns the number of line feeds instead.
  tLookUp lookUp;
  bool peer;  // another library, against which this one is compared
  // Untimed steps around every timed lookup, when set.
  void (*before)(const std::string& path);
  void (*after)();
  // A yardstick (the bare read, the floor) finds no value; the others must
  // all find this library's.
  bool yardstick;
  // An untimed step once per file before any lookup, when set.
  void (*prepare)(const std::string& path, const char* section, const char* key);
};

// The bare read first, this library second, then the floor and the peers
// of this build.
std::vector<tReader> benchReaders();

std::string bareRead(const std::string& path, const char* section, const char* key);
// The floor of the file (bench/benchFloor.cpp): the bare read, the search
// for its write time, the heap calls that this library's load of it makes,
// replayed as floorPrepare recorded them, and one pass over its bytes.
std::string floorRead(const std::string& path, const char* section, const char* key);
// Floor′: the floor with the library's open call, stream buffer and chunks,
// each line copied and tokenised once, and each text written into its block.
std::string floorPrimeRead(const std::string& path, const char* section, const char* key);
void floorPrepare(const std::string& path, const char* section, const char* key);
std::string thisLibrary(const std::string& path, const char* section, const char* key);
// The same without disposing of the document, which keptDocumentDispose does.
std::string thisLibraryKept(const std::string& path, const char* section, const char* key);
void keptDocumentDispose();
// Defined only where the peer is built (see bench/CMakeLists.txt).
std::string inihMap(const std::string& path, const char* section, const char* key);
std::string simpleIni(const std::string& path, const char* section, const char* key);
// The first GetPrivateProfileStringA of a file after its cache was flushed:
// with the flush timed, or with the flush (profileFlush) done before.
std::string profileString(const std::string& path, const char* section, const char* key);
std::string profileStringAlone(const std::string& path, const char* section, const char* key);
void profileFlush(const std::string& path);

// The continuation merge alone (bench/benchMerge.cpp): the seconds that
// iniMergeContinuations takes over one section of one run of `pieces`
// items, built before the timing and disposed after it; -1 when it fails.
double timeMergeOfRun(int pieces);

}  // namespace nBench
