// Exit handlers of the module itself: they run when the module is unloaded,
// or when the process ends with it loaded, the last installed first.
#pragma once

namespace nQV7730 {

// False when the runtime refuses the handler.
bool atModuleExit(void (*handler)());

}  // namespace nQV7730
