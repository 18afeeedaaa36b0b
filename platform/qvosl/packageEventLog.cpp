// The package event log: records each report; the module delivers the
// event to its callback itself, so the callback is only passed on.
#include <cstdio>
#include <mutex>
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {
std::mutex listenerLock;
nQVOSLObserver::tPackageEventListener packageListener = nullptr;
void* packageContext = nullptr;

const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

void nQVOSLObserver::setPackageEventListener(tPackageEventListener listener, void* context) {
  std::lock_guard<std::mutex> guard(listenerLock);
  packageListener = listener;
  packageContext = context;
}

int32_t _pkgModulePackageEventLog(int32_t event, const char* moduleFileName, const char* buildText,
                                  const char* packageName, tPackageCallback callback) {
  nQVOSLObserver::tPackageEventListener listener;
  void* context;
  {
    std::lock_guard<std::mutex> guard(listenerLock);
    listener = packageListener;
    context = packageContext;
  }
  if (listener) {
    listener(context, event, orEmpty(moduleFileName), orEmpty(buildText), orEmpty(packageName),
             callback);
  } else {
    std::fprintf(stderr, "package %s of %s (%s): event %d\n", orEmpty(packageName),
                 orEmpty(moduleFileName), orEmpty(buildText), event);
  }
  return 0;
}
