#include "platform/qvdiag/callListener.h"
#include "platform/qvListenerSlot.h"

namespace {
tListenerSlot<nQVDIAGObserver::tDiagCallListener> callListener;
}  // namespace

void nQVDIAGObserver::setCallListener(tDiagCallListener listener, void* context) {
  callListener.set(listener, context);
}

void nQVDIAGInternal::reportCall(const nQVDIAGObserver::tDiagCall& call) {
  void* context = nullptr;
  const nQVDIAGObserver::tDiagCallListener listener = callListener.get(context);
  if (listener) listener(context, call);
}

nQVDIAGObserver::tDiagCall nQVDIAGInternal::emptyCall(nQVDIAGObserver::tDiagCallKind kind) {
  nQVDIAGObserver::tDiagCall call = {};
  call.kind = kind;
  return call;
}
