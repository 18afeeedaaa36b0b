// Whether the module's start-up went through. A start-up step that fails
// says so here; the entry then runs no attach step and refuses the load,
// and the exit handlers take back whatever the start-up had made.
#pragma once

namespace nQV7730 {

void markStartupFailed();
bool startupSucceeded();

}  // namespace nQV7730
