// The one call listener, for this library's own sources only.
#pragma once
#include "platform/qvdiag/qvdiagObserver.h"

namespace nQVDIAGInternal {

// Tells the listener, if one is set, of a call; outside any lock of ours,
// so a listener may call into the library itself.
void reportCall(const nQVDIAGObserver::tDiagCall& call);

// A call of that kind with every field empty.
nQVDIAGObserver::tDiagCall emptyCall(nQVDIAGObserver::tDiagCallKind kind);

}  // namespace nQVDIAGInternal
