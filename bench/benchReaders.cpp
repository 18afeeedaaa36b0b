/*
 * Puts lookups with one common signature into a table, so that the callers can time or measure
 * them all alike. The two readers of this library share loadAndFind and differ in the document's
 * life: thisLibrary disposes of it within the call, thisLibraryKept leaves it in gKept until
 * keptDocumentDispose.
 */
#include "bench/benchReaders.h"

#include <cstdio>
#include <cstring>

#include "ini/ini.h"

namespace nBench {

std::string bareRead(const std::string& path, const char*, const char*) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  // Static storage keeps 64 KiB off the stack, but two threads must not run this at once.
  static char buffer[1 << 16];
  size_t lineFeeds = 0;
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    // After a line feed in the last byte read, p equals buffer + got; memchr over zero bytes then
    // returns null and ends the loop.
    for (const char* p = buffer; (p = static_cast<const char*>(
                                      std::memchr(p, '\n', static_cast<size_t>(buffer + got - p))));
         ++p)
      ++lineFeeds;
  }
  std::fclose(file);
  return std::to_string(lineFeeds);
}

namespace {
tIniDocument* gKept = nullptr;

std::string loadAndFind(tIniDocument* document, const std::string& path, const char* section,
                        const char* key) {
  std::string value;
  if (iniLoadFile(document, path.c_str()) == 0) {
    const tIniItem* item =
        iniFindItem(iniFindSection(document, section), document->caseSensitive, key);
    // The text is copied into the string, so it outlives the document. A failed load, a missing
    // item and a null value all give an empty result.
    if (item && item->value) value = item->value;
  }
  return value;
}
}  // namespace

std::string thisLibrary(const std::string& path, const char* section, const char* key) {
  tIniDocument* document = iniCreateDocument();
  const std::string value = loadAndFind(document, path, section, key);
  iniDisposeDocument(document);
  return value;
}

std::string thisLibraryKept(const std::string& path, const char* section, const char* key) {
  // Disposing of the earlier document first means repeated calls keep at most one.
  keptDocumentDispose();
  gKept = iniCreateDocument();
  return loadAndFind(gKept, path, section, key);
}

void keptDocumentDispose() {
  iniDisposeDocument(gKept);
  // Cleared so that a second call does not dispose of the same document again.
  gKept = nullptr;
}

// The order matters: iniReaderBench takes row 0 as its base and row 1 as this library, and
// iniReaderPeak picks a row by number. Add new readers at the end.
std::vector<tReader> benchReaders() {
  std::vector<tReader> readers = {
      {"bare read", bareRead, false, nullptr, nullptr, true, nullptr},
      {"this library", thisLibrary, false, nullptr, nullptr, false, nullptr},
      {"floor", floorRead, false, nullptr, nullptr, true, floorPrepare},
      {"floor′", floorPrimeRead, false, nullptr, nullptr, true, floorPrepare}};
#if defined(QV_BENCH_INIH)
  readers.push_back({"inih + std::map", inihMap, true, nullptr, nullptr, false, nullptr});
#endif
#if defined(QV_BENCH_SIMPLEINI)
  readers.push_back({"SimpleIni", simpleIni, true, nullptr, nullptr, false, nullptr});
#endif
#if defined(_WIN32)
  // Under Wine the first call of the profile API is compared both ways: with
  // its cache flush timed like this library's disposal, and alone, against
  // this library with the disposal left out of the time.
  readers.push_back({"GetPrivateProfileStringA, flush + call", profileString, true, nullptr,
                     nullptr, false, nullptr});
  readers.push_back({"GetPrivateProfileStringA, call alone", profileStringAlone, true, profileFlush,
                     nullptr, false, nullptr});
  readers.push_back({"this library, disposal untimed", thisLibraryKept, false, nullptr,
                     keptDocumentDispose, false, nullptr});
#endif
  return readers;
}

}  // namespace nBench
