#include "tools/qvini/analysis/fileLoad.h"

#include <cstdio>
#include <new>
#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "ini/ini.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVIni {

namespace {

// The path a user typed names a file as this system reads it: natively the
// Windows layer leaves it as it is during the load ("c:colon.ini",
// "back\slash.ini"), while the component's own Windows paths, in a program
// that also loads the component, are mapped onto the host as before.
class tPathsAsTyped {
 public:
#if defined(_WIN32)
  // Windows reads the path as typed; the guard has nothing to do.
  tPathsAsTyped() {}  // NOLINT(modernize-use-equals-default): not unused
#else
  tPathsAsTyped() : _mapped(nQVWINObserver::setPathsMapped(false)) {}
  ~tPathsAsTyped() { nQVWINObserver::setPathsMapped(_mapped); }

 private:
  bool _mapped;
#endif
};

// A stream the loader reads as it is: a file on disk, or a pipe on standard
// input. The loader refuses the others before reading them.
bool isPlainStream(FILE* file, bool standardInput) {
#if defined(_WIN32)
  const intptr_t handle = _get_osfhandle(_fileno(file));
  if (handle == -1) return false;
  const DWORD type = GetFileType(reinterpret_cast<HANDLE>(handle));
  return type == FILE_TYPE_DISK || (standardInput && type == FILE_TYPE_PIPE);
#else
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return false;
  return S_ISREG(info.st_mode) ||
         (standardInput && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)));
#endif
}

// The loader's reads of a stream, each delivery kept as well.
struct tKeepingSource {
  FILE* file;
  std::string* bytes;
};

int32_t keepingRead(void* source, int32_t count, int32_t* delivered, void* buffer) {
  tKeepingSource& keeping = *static_cast<tKeepingSource*>(source);
  const int32_t result = lineReaderFileRead(keeping.file, count, delivered, buffer);
  if (result < 0 || *delivered <= 0) return result;
  try {
    keeping.bytes->append(static_cast<const char*>(buffer), static_cast<size_t>(*delivered));
  } catch (const std::bad_alloc&) {
    return iniErrOutOfMemory;
  }
  return result;
}

}  // namespace

tLoadedDocument loadPath(const tLoadSettings& settings, const std::string& path) {
  tIniDocumentOwner document = createDocument(settings);
  const tPathsAsTyped asTyped;
  // Without a document the load reports -12 itself.
  const int32_t result = iniLoadFile(document.get(), path.c_str());
  return {std::move(document), result};
}

tLoadedDocument loadObserved(const tLoadSettings& settings, const std::string& path,
                             const tIniObserver* observer) {
  tIniDocumentOwner document = createDocument(settings);
  const tPathsAsTyped asTyped;
  const int32_t result = path == kStandardInput
                             ? iniLoadInput(document.get(), stdin, observer)
                             : iniLoadFileObserved(document.get(), path.c_str(), observer);
  return {std::move(document), result};
}

tLoadedDocument loadObservedKeeping(const tLoadSettings& settings, const std::string& path,
                                    const tIniObserver* observer, std::string& bytes) {
  bytes.clear();
  const bool standardInput = path == kStandardInput;
  FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (!file || !isPlainStream(file, standardInput)) {
    if (file && !standardInput) std::fclose(file);
    return loadObserved(settings, path, observer);
  }
  tIniDocumentOwner document = createDocument(settings);
  tKeepingSource source = {file, &bytes};
  const int32_t result = iniLoadRead(document.get(), &source, keepingRead, observer);
  if (!standardInput) std::fclose(file);
  return {std::move(document), result};
}

bool standardInputIsReadable() { return isPlainStream(stdin, true); }

}  // namespace nQVIni
