// The chassis/slot resource manager, as the component uses it.
#pragma once
#include <cstdint>
#include "platform/qvkom/tGUID.h"
#include "platform/qvslotmap/qvslotmapApi.h"

namespace nQVSLOTMAP_2_3 {

// The number of the chassis that holds the device. With a negative status it
// does nothing and gives 0; for a device it does not know it records
// kSlotMapErrUnknownDevice (over a code that is not negative) and gives 0.
QVSLOTMAP_API int32_t getChassisNumber(const nQVKOM100::tGUID& device, int32_t& status);

const int32_t kSlotMapErrUnknownDevice = -50600;

}  // namespace nQVSLOTMAP_2_3
