/*
 * Sorts a failed load by its result code first and, where the code leaves it open, by what stands
 * at the path.
 */
#include "tools/qvini/analysis/commandLoad.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "ini/ini.h"

namespace nQVIni {

bool isRefusedFile(const std::string& path, int32_t result) {
  if (result == 0 || result == iniErrOutOfMemory || result == iniErrNoFile) return false;
  if (path == kStandardInput) return standardInputIsReadable();
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
#else
  struct stat info;
  // stat follows symbolic links, so a link to a regular file counts too.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
#endif
}

}  // namespace nQVIni
