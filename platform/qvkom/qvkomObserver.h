// What the object-model stand-in tells about itself, for the tests and the
// framework harness. Not part of the interface the component imports.
#pragma once
#include <cstdint>
#include "platform/qvkom/qvkomApi.h"

namespace nQVKOMObserver {

// registered: true when a registration was made, false when it went away.
typedef void (*tRegistrationListener)(void* context, const char* name, bool registered);
QVKOM_API void setRegistrationListener(tRegistrationListener listener, void* context);
// Registrations currently held.
QVKOM_API uint32_t registrationCount();

}  // namespace nQVKOMObserver
