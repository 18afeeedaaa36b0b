// The slot map's table, which the framework harness and the tests fill, and
// what the library tells about itself. Not part of the interface the
// component imports.
#pragma once
#include <cstdint>
#include "platform/qvkom/tGUID.h"
#include "platform/qvslotmap/qvslotmapApi.h"

namespace nQVSLOTMAPObserver {

// Places the device in the chassis; a known device moves.
QVSLOTMAP_API void registerDevice(const nQVKOM100::tGUID& device, int32_t chassis);
QVSLOTMAP_API void clearDevices();
// From now on every lookup records this code (over a code that is not
// negative) and still gives the device's number; 0 turns it off.
QVSLOTMAP_API void setLookupError(int32_t code);
// Lookups asked for, including those skipped for a negative status.
QVSLOTMAP_API uint32_t lookupCount();

}  // namespace nQVSLOTMAPObserver
