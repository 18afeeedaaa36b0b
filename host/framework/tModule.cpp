/*
 * Holds one loader handle and looks exports up through it: load fills the handle, find queries it,
 * and the typed getters cast what find returns. A null handle means no module, so lookups then
 * give null. Pointers obtained here are valid until unload runs, so callers must be done with them
 * by then.
 */
#include "host/framework/tModule.h"

#include <string>

namespace nQVHost {

namespace nExport {
const char kGetCurrentVersion[] = "_ZN7nQV773017getCurrentVersionERi";
const char kGetOldestCompatibleVersion[] = "_ZN7nQV773026getOldestCompatibleVersionERi";
const char kCompareVersion[] = "_ZN7nQV773014compareVersionERK10tSSVersionS2_RiPKc";
const char kInitializerClassID[] = "_ZN7nQV773016t7730Initializer10___classIDE";
const char kFinalizerClassID[] = "_ZN7nQV773014t7730Finalizer10___classIDE";
}  // namespace nExport

std::string tModule::defaultPath() {
  char self[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder(self, length);
  const std::string::size_type slash = folder.find_last_of("/\\");
  // The cut keeps the separator: "/opt/bin/host" gives "/opt/bin/". Without a separator the folder
  // is empty, and the bare file name is left to the loader's own search.
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
#if defined(_WIN32)
  return folder + "qv7730u.dll";
#else
  return folder + "libqv7730u.so";
#endif
}

tModule::tModule() : _handle(nullptr) {}

tModule::~tModule() { unload(); }

bool tModule::load(const std::string& path) {
  // Lets go of a module held from an earlier load, whose handle would otherwise be overwritten and
  // lost.
  unload();
  _error.clear();
  _handle = LoadLibraryA(path.c_str());
  if (_handle == nullptr) {
    _error = "the system refused to load the module (error " +
             std::to_string(static_cast<unsigned long>(GetLastError())) + ")";
    return false;
  }
  return true;
}

void tModule::unload() noexcept {
  if (_handle == nullptr) return;
  FreeLibrary(_handle);
  // Makes a second unload do nothing, so the destructor can follow an explicit unload without
  // freeing twice.
  _handle = nullptr;
}

void* tModule::find(const char* linkName) const {
  if (_handle == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(_handle, linkName));
}

tModule::tVersionQuery tModule::getCurrentVersion() const {
  return reinterpret_cast<tVersionQuery>(find(nExport::kGetCurrentVersion));
}

tModule::tVersionQuery tModule::getOldestCompatibleVersion() const {
  return reinterpret_cast<tVersionQuery>(find(nExport::kGetOldestCompatibleVersion));
}

tModule::tVersionCheck tModule::compareVersion() const {
  return reinterpret_cast<tVersionCheck>(find(nExport::kCompareVersion));
}

}  // namespace nQVHost
