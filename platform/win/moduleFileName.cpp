// GetModuleFileNameA: the executable for a null handle, a loaded module's
// host path otherwise, cut the way Windows cuts it.
#include <unistd.h>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include "platform/win/qvwinInternal.h"
#include "platform/win/qvwinObserver.h"

namespace {
std::atomic<bool> gModuleFileNameFails{false};
}

bool nQVWINInternal::executablePath(std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
  if (length <= 0) return false;
  path.assign(buffer, static_cast<size_t>(length));
  return true;
}

void nQVWINObserver::setModuleFileNameFails(bool fails) { gModuleFileNameFails = fails; }

extern "C" DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  std::string path;
  bool known = false;
  // Short of memory the path cannot be told, as when the module is unknown;
  // nothing throws into the caller.
  try {
    known = module ? nQVWINInternal::loadedModulePath(module, path)
                   : nQVWINInternal::executablePath(path);
  } catch (const std::bad_alloc&) {
    known = false;
  }
  if (gModuleFileNameFails || !known) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorModNotFound);
    return 0;
  }
  if (!buffer || size == 0) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInsufficientBuffer);
    return 0;
  }
  // Cut to size - 1 characters and the terminator; the answer is then size.
  if (path.size() >= size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInsufficientBuffer);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}
