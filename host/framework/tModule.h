// The component module as the framework sees it: loaded through the
// system's loader, its version functions and class IDs found in its export
// table by their link names.
#pragma once
#include <cstdint>
#include <string>

#include "platform/qvosl/tSSVersion.h"
#include "platform/win/qvWindows.h"

namespace nQVHost {

class tModule {
 public:
  typedef tSSVersion (*tVersionQuery)(int32_t& status);
  typedef void (*tVersionCheck)(const tSSVersion& upper, const tSSVersion& lower, int32_t& status,
                                const char* name);

  // The module's file beside the running program.
  static std::string defaultPath();

  tModule();
  ~tModule();  // unloads when still loaded

  // False, with the reason in error(), when the system refused the load.
  bool load(const std::string& path);
  void unload() noexcept;
  bool isLoaded() const { return _handle != nullptr; }
  const std::string& error() const { return _error; }

  // Null when the module does not export the name.
  void* find(const char* linkName) const;
  tVersionQuery getCurrentVersion() const;
  tVersionQuery getOldestCompatibleVersion() const;
  tVersionCheck compareVersion() const;

 private:
  tModule(const tModule&) = delete;
  tModule& operator=(const tModule&) = delete;

  HMODULE _handle;
  std::string _error;
};

// Link names of the exports, as both flavours' toolchains spell them.
namespace nExport {
extern const char kGetCurrentVersion[];
extern const char kGetOldestCompatibleVersion[];
extern const char kCompareVersion[];
extern const char kInitializerClassID[];
extern const char kFinalizerClassID[];
}  // namespace nExport

}  // namespace nQVHost
