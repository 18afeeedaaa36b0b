#include "source/startup.h"

namespace nQV7730 {

namespace {
// Zero before any initializer runs, whatever the order of the start-up.
bool gStartupFailed = false;
}  // namespace

void markStartupFailed() { gStartupFailed = true; }

bool startupSucceeded() { return !gStartupFailed; }

}  // namespace nQV7730
