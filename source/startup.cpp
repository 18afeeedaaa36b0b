#include "source/startup.h"

namespace nQV7730 {

namespace {
// Zero before any initializer runs, whatever the order of the start-up.
bool startupFailed = false;
}  // namespace

void markStartupFailed() { startupFailed = true; }

bool startupSucceeded() { return !startupFailed; }

}  // namespace nQV7730
