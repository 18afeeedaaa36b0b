// The loader: plays the Windows loader's part for DllMain on top of dlopen.
// dlopen runs the module's static initialisers (the runtime start-up), then
// DllMain is told of the attach; a refused attach is answered with the
// detach and dlclose (the exit handlers), as the mingw-w64 runtime does on
// Windows, and the load fails.
//
// At process exit, as on Windows, every module still loaded is told of the
// process detach, the last loaded first, and each one's exit handlers run
// right after its own detach.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <mutex>
#include <string>
#include <vector>
#include "platform/win/qvwinInternal.h"
#include "platform/win/qvwinObserver.h"

typedef BOOL (*tDllMain)(HINSTANCE, DWORD, LPVOID);

// The handle the loader gives out; what HMODULE points to natively.
struct tQvModule {
  void* library;
  std::string path;
  uint32_t references;
  tDllMain entry;  // null for a module without DllMain
};

namespace {

struct tLoader {
  std::recursive_mutex lock;
  // In load order; thread notifications walk it forwards and backwards.
  std::vector<tQvModule*> modules;
};

// Never destroyed: modules may be freed, and threads may end, while the
// process exits.
tLoader& loader() {
  static tLoader* const state = new tLoader;
  return *state;
}

// Caller holds the loader lock.
std::vector<tQvModule*>::iterator findModule(HMODULE module) {
  std::vector<tQvModule*>& modules = loader().modules;
  for (auto it = modules.begin(); it != modules.end(); ++it) {
    if (*it == module) return it;
  }
  return modules.end();
}

std::string pathOfLibrary(void* library, const std::string& fallback) {
  struct link_map* map = nullptr;
  const char* name = fallback.c_str();
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0]) {
    name = map->l_name;
  }
  char resolved[PATH_MAX];
  return realpath(name, resolved) ? std::string(resolved) : std::string(name);
}

// Like Windows, a bare module name is looked for beside the program first;
// dlopen would search only the library path.
std::string locate(const std::string& hostPath) {
  std::string program;
  if (hostPath.find('/') != std::string::npos || !nQVWINInternal::executablePath(program)) {
    return hostPath;
  }
  const std::string besideProgram = program.substr(0, program.find_last_of('/') + 1) + hostPath;
  return access(besideProgram.c_str(), F_OK) == 0 ? besideProgram : hostPath;
}

// dlsym also searches the module's dependencies; only the module's own
// DllMain counts.
tDllMain ownEntry(void* library) {
  void* symbol = dlsym(library, "DllMain");
  struct link_map* own = nullptr;
  struct link_map* holder = nullptr;
  Dl_info info;
  if (!symbol || dlinfo(library, RTLD_DI_LINKMAP, &own) != 0 ||
      !dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) ||
      holder != own) {
    return nullptr;
  }
  return reinterpret_cast<tDllMain>(symbol);
}

void callEntry(tQvModule* module, DWORD reason, LPVOID reserved = nullptr) {
  if (module->entry) module->entry(module, reason, reserved);
}

// Windows tells a module that the process ends by a reserved pointer that
// is not null.
LPVOID const kProcessEnds = reinterpret_cast<LPVOID>(1);

// Detaches and unloads every module still loaded, the last loaded first;
// dlclose runs each module's exit handlers right after its detach.
void detachAtExit() {
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  std::vector<tQvModule*>& modules = loader().modules;
  while (!modules.empty()) {
    tQvModule* module = modules.back();
    callEntry(module, DLL_PROCESS_DETACH, kProcessEnds);
    // The detach may have loaded or freed others; find the module again.
    auto it = findModule(module);
    if (it != modules.end()) modules.erase(it);
    dlclose(module->library);
    delete module;
  }
}

}  // namespace

std::recursive_mutex& nQVWINInternal::loaderLock() { return loader().lock; }

bool nQVWINInternal::loadedModulePath(HMODULE module, std::string& path) {
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  auto it = findModule(module);
  if (it == loader().modules.end()) return false;
  path = (*it)->path;
  return true;
}

void nQVWINInternal::notifyThreadAttach() {
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  // By index: a DllMain may load or free modules while it is told.
  for (size_t i = 0; i < loader().modules.size(); ++i) {
    callEntry(loader().modules[i], DLL_THREAD_ATTACH);
  }
}

void nQVWINInternal::notifyThreadDetach() {
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  for (size_t i = loader().modules.size(); i > 0; --i) {
    if (i <= loader().modules.size()) callEntry(loader().modules[i - 1], DLL_THREAD_DETACH);
  }
}

namespace {

// Caller holds the loader lock.
HMODULE loadModule(LPCSTR path) {
  // Host paths pass unchanged; a Windows path is mapped as for files.
  const std::string hostPath = locate(nQVWINObserver::mapPath(path));
  std::unique_ptr<tQvModule> record(new tQvModule{nullptr, std::string(), 1, nullptr});
  std::vector<tQvModule*>& modules = loader().modules;
  modules.reserve(modules.size() + 1);  // so that listing it cannot fail

  void* library = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorModNotFound);
    return nullptr;
  }
  for (tQvModule* module : modules) {
    if (module->library == library) {
      // Already loaded: one more reference, no second attach. The module
      // keeps a single reference of dlopen's.
      dlclose(library);
      ++module->references;
      return module;
    }
  }

  try {
    record->path = pathOfLibrary(library, hostPath);
  } catch (const std::bad_alloc&) {
    dlclose(library);  // started, never attached: its exit handlers run
    throw;
  }
  tQvModule* module = record.release();
  module->library = library;
  module->entry = ownEntry(library);
  // Listed before the attach, so DllMain can already ask for its own path.
  modules.push_back(module);
  if (module->entry && !module->entry(module, DLL_PROCESS_ATTACH, nullptr)) {
    module->entry(module, DLL_PROCESS_DETACH, nullptr);
    modules.erase(findModule(module));
    dlclose(library);
    delete module;
    nQVWINInternal::setLastError(nQVWINInternal::kErrorDllInitFailed);
    return nullptr;
  }
  // Exit handlers run last registered first, and the module registered its
  // own while it started: registered after them, detachAtExit runs before
  // any of them. The calls left over from earlier loads find nothing to do.
  // Refused, it only costs the modules their detach at exit.
  static_cast<void>(std::atexit(detachAtExit));
  return module;
}

}  // namespace

extern "C" HMODULE LoadLibraryA(LPCSTR path) {
  if (!path || !path[0]) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidParameter);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  // Short of memory the load fails as Windows's would; nothing throws into
  // the caller.
  try {
    return loadModule(path);
  } catch (const std::bad_alloc&) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorNotEnoughMemory);
    return nullptr;
  }
}

extern "C" BOOL FreeLibrary(HMODULE module) {
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  auto it = findModule(module);
  if (!module || it == loader().modules.end()) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidHandle);
    return FALSE;
  }
  if (--module->references > 0) return TRUE;
  callEntry(module, DLL_PROCESS_DETACH);
  // The detach may have loaded or freed others; find the module again.
  loader().modules.erase(findModule(module));
  dlclose(module->library);
  delete module;
  return TRUE;
}

extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  std::lock_guard<std::recursive_mutex> guard(loader().lock);
  if (!module || !name || findModule(module) == loader().modules.end()) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidHandle);
    return nullptr;
  }
  void* symbol = dlsym(module->library, name);
  if (!symbol) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorProcNotFound);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}
