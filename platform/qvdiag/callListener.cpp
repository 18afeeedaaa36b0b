#include "platform/qvdiag/callListener.h"
#include <mutex>

namespace {
std::mutex listenerLock;
nQVDIAGObserver::tDiagCallListener callListener = nullptr;
void* callContext = nullptr;
}  // namespace

void nQVDIAGObserver::setCallListener(tDiagCallListener listener, void* context) {
  std::lock_guard<std::mutex> guard(listenerLock);
  callListener = listener;
  callContext = context;
}

void nQVDIAGInternal::reportCall(const nQVDIAGObserver::tDiagCall& call) {
  nQVDIAGObserver::tDiagCallListener listener;
  void* context;
  {
    std::lock_guard<std::mutex> guard(listenerLock);
    listener = callListener;
    context = callContext;
  }
  if (listener) listener(context, call);
}

nQVDIAGObserver::tDiagCall nQVDIAGInternal::emptyCall(nQVDIAGObserver::tDiagCallKind kind) {
  nQVDIAGObserver::tDiagCall call = {};
  call.kind = kind;
  return call;
}
