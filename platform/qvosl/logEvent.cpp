// Event logging: to the listener the harness set, else one line on stderr.
#include <cstdarg>
#include <cstdio>
#include <string>
#include "platform/qvFormatText.h"
#include "platform/qvListenerSlot.h"
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"

namespace {
tListenerSlot<nQVOSLObserver::tLogEventListener> gEventListener;
}  // namespace

void nQVOSLObserver::setLogEventListener(tLogEventListener listener, void* context) {
  gEventListener.set(listener, context);
}

int32_t _oslLogEvent(const char* component, const char* location, int32_t level, const char* text,
                     const char* format, ...) {
  using nQVPlatformText::orEmpty;
  va_list values;
  va_start(values, format);
  // The message is built before the listener is fetched, so the variable arguments are finished
  // with by the time foreign code runs.
  const std::string message = nQVPlatformText::formatText(format, values);
  va_end(values);

  void* context = nullptr;
  const nQVOSLObserver::tLogEventListener listener = gEventListener.get(context);
  if (listener) {
    // The message text lives only until this function returns, so a listener that keeps it must
    // copy it. Null strings arrive as empty ones.
    listener(context, orEmpty(component), orEmpty(location), level, orEmpty(text), message.c_str());
  } else {
    // Location, text and message are printed one straight after the other.
    std::fprintf(stderr, "[%s] level %d %s%s%s\n", orEmpty(component), level, orEmpty(location),
                 orEmpty(text), message.c_str());
  }
  return 0;
}
