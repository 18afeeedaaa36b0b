// The harness's part of the driver framework: it loads the component,
// watches the package events and log calls while it does, creates hook
// objects by class name through the object-model runtime, casts them to
// their interfaces, and destroys and unloads them again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/tJournal.h"
#include "host/tModule.h"
#include "host/tReport.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvkom/tObject.h"
#include "platform/qvosl/qvoslServices.h"

namespace nQVHost {

class tFramework {
 public:
  // showPackage: print the package events and log calls of load, threads
  // and unload; without it they are not watched at all.
  tFramework(tReport& report, bool showPackage);
  ~tFramework();

  // Loads the module, printing what happened during the attach.
  bool load(const std::string& path);
  // Unloads it, printing what happened during the detach.
  void unload();
  tModule& module() { return _module; }

  // Starts a thread that does nothing, waits for it, and prints what its
  // start and end caused.
  void runThread();

  // A new object of the registered class, or null (reported).
  nQVKOM100::tObject* create(const char* className, int32_t& status);
  // Destroys an object made by create of the same class.
  void destroy(const char* className, nQVKOM100::tObject* object, int32_t& status);

  // Prints and forgets what the journal and the event logger gathered.
  void flush();

 private:
  static void onPackageEvent(void* context, int32_t event, const char* moduleFileName,
                             const char* buildText, const char* packageName,
                             tPackageCallback callback);
  static void ignorePackageEvent(void* context, int32_t event, const char* moduleFileName,
                                 const char* buildText, const char* packageName,
                                 tPackageCallback callback);
  static void onLogEvent(void* context, const char* component, const char* location, int32_t level,
                         const char* text, const char* message);

  struct tLoggedMessage {
    std::string component, location, text, message;
    int32_t level;
  };

  tReport& _report;
  tModule _module;
  tJournal _journal;
  uint32_t _printed;
  std::vector<tLoggedMessage> _messages;
  bool _showPackage;
  bool _traced;
};

}  // namespace nQVHost
