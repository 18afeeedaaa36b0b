// The package event log: records each report; the module delivers the
// event to its callback itself, so the callback is only passed on.
#include <cstdio>
#include "platform/qvFormatText.h"
#include "platform/qvListenerSlot.h"
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {
tListenerSlot<nQVOSLObserver::tPackageEventListener> gPackageListener;
}  // namespace

void nQVOSLObserver::setPackageEventListener(tPackageEventListener listener, void* context) {
  gPackageListener.set(listener, context);
}

int32_t _pkgModulePackageEventLog(int32_t event, const char* moduleFileName, const char* buildText,
                                  const char* packageName, tPackageCallback callback) {
  using nQVPlatformText::orEmpty;
  void* context = nullptr;
  const nQVOSLObserver::tPackageEventListener listener = gPackageListener.get(context);
  if (listener) {
    listener(context, event, orEmpty(moduleFileName), orEmpty(buildText), orEmpty(packageName),
             callback);
  } else {
    std::fprintf(stderr, "package %s of %s (%s): event %d\n", orEmpty(packageName),
                 orEmpty(moduleFileName), orEmpty(buildText), event);
  }
  return 0;
}
