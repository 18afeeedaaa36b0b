// Windows' runtime keeps a DLL's atexit handlers in the DLL's own table, run
// at its detach. Natively the handler is tied to this shared object through
// its handle, so that it runs at dlclose under every runtime: a runtime that
// intercepts atexit may otherwise keep it for the end of the process, after
// the module's code is gone.
#include "source/moduleExit.h"

#if defined(_WIN32)

#include <cstdlib>

extern "C" int qvModuleAtExit(void (*handler)()) { return std::atexit(handler); }

#else

extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* module);
extern "C" void* __dso_handle;

namespace {

void callHandler(void* handler) { reinterpret_cast<void (*)()>(handler)(); }

}  // namespace

extern "C" int qvModuleAtExit(void (*handler)()) {
  return __cxa_atexit(&callHandler, reinterpret_cast<void*>(handler), &__dso_handle);
}

#endif
