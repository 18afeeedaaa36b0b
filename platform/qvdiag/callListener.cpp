/*
 * Keeps the call listener in one slot shared by setter and reporter: reportCall takes listener and
 * context together, so a call never pairs one listener with another's context.
 */
#include "platform/qvdiag/callListener.h"
#include "platform/qvListenerSlot.h"

namespace {
tListenerSlot<nQVDIAGObserver::tDiagCallListener> gCallListener;
}  // namespace

void nQVDIAGObserver::setCallListener(tDiagCallListener listener, void* context) {
  gCallListener.set(listener, context);
}

void nQVDIAGInternal::reportCall(const nQVDIAGObserver::tDiagCall& call) {
  void* context = nullptr;
  // A listener replaced after this read still receives this one call.
  const nQVDIAGObserver::tDiagCallListener listener = gCallListener.get(context);
  if (listener) listener(context, call);
}

nQVDIAGObserver::tDiagCall nQVDIAGInternal::emptyCall(nQVDIAGObserver::tDiagCallKind kind) {
  nQVDIAGObserver::tDiagCall call = {};
  call.kind = kind;
  return call;
}
