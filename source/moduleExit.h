// Exit handlers of the module itself: they run when the module is unloaded,
// or when the process ends with it loaded, the last installed first.
#pragma once

// Answers 0 when the handler is installed, as atexit does. A C name, so
// that a test module can stand a refusing runtime in its place at link time.
extern "C" int qvModuleAtExit(void (*handler)());
