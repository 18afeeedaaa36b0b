#include "bench/benchReaders.h"

#include <cstdio>
#include <cstring>

#include "ini/iniDocument.h"
#include "ini/iniLoad.h"

namespace nBench {

std::string bareRead(const std::string& path, const char*, const char*) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  static char buffer[1 << 16];
  size_t lineFeeds = 0;
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    for (const char* p = buffer; (p = static_cast<const char*>(
                                      std::memchr(p, '\n', static_cast<size_t>(buffer + got - p))));
         ++p)
      ++lineFeeds;
  }
  std::fclose(file);
  return std::to_string(lineFeeds);
}

std::string thisLibrary(const std::string& path, const char* section, const char* key) {
  tIniDocument* document = iniCreateDocument();
  std::string value;
  if (iniLoadFile(document, path.c_str()) == 0) {
    const tIniItem* item =
        iniFindItem(iniFindSection(document, section), document->caseSensitive, key);
    if (item && item->value) value = item->value;
  }
  iniDisposeDocument(document);
  return value;
}

std::vector<tReader> benchReaders() {
  std::vector<tReader> readers = {{"bare read", bareRead}, {"this library", thisLibrary}};
#if defined(QV_BENCH_INIH)
  readers.push_back({"inih + std::map", inihMap});
#endif
#if defined(QV_BENCH_SIMPLEINI)
  readers.push_back({"SimpleIni", simpleIni});
#endif
#if defined(_WIN32)
  readers.push_back({"GetPrivateProfileStringA", profileString});
#endif
  return readers;
}

}  // namespace nBench
