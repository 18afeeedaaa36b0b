// The peers, built only into the benchmark: never a part of the component.
#include <cctype>
#include <map>
#include <string>

#include "bench/benchReaders.h"

#if defined(QV_BENCH_INIH)
#include <ini.h>
#endif
#if defined(QV_BENCH_SIMPLEINI)
#include <SimpleIni.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#endif

namespace nBench {

#if defined(QV_BENCH_INIH)
namespace {
// Names compared without case, as this library and SimpleIni do.
std::string lowered(const char* text) {
  std::string copy(text);
  for (char& c : copy) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return copy;
}

std::string mapKey(const char* section, const char* name) {
  return lowered(section) + '=' + lowered(name);
}

int storeItem(void* user, const char* section, const char* name, const char* value) {
  (*static_cast<std::map<std::string, std::string>*>(user))[mapKey(section, name)] = value;
  return 1;
}
}  // namespace

std::string inihMap(const std::string& path, const char* section, const char* key) {
  std::map<std::string, std::string> items;
  if (ini_parse(path.c_str(), storeItem, &items) < 0) return "";
  const auto found = items.find(mapKey(section, key));
  return found == items.end() ? "" : found->second;
}
#endif

#if defined(QV_BENCH_SIMPLEINI)
std::string simpleIni(const std::string& path, const char* section, const char* key) {
  CSimpleIniA ini;
  if (ini.LoadFile(path.c_str()) < 0) return "";
  const char* value = ini.GetValue(section, key, nullptr);
  return value ? value : "";
}
#endif

#if defined(_WIN32)
// Drops the cached copy, so that the next call reads and parses the file.
void profileFlush(const std::string& path) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

std::string profileStringAlone(const std::string& path, const char* section, const char* key) {
  char value[4096];
  GetPrivateProfileStringA(section, key, "", value, sizeof value, path.c_str());
  return value;
}

std::string profileString(const std::string& path, const char* section, const char* key) {
  profileFlush(path);
  return profileStringAlone(path, section, key);
}
#endif

}  // namespace nBench
