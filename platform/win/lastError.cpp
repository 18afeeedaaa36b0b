// The calling thread's last error, as Windows keeps it per thread.
#include "platform/win/qvwinInternal.h"

namespace {
thread_local DWORD gLastError = 0;
}

void nQVWINInternal::setLastError(DWORD code) { gLastError = code; }

extern "C" DWORD GetLastError() { return gLastError; }
