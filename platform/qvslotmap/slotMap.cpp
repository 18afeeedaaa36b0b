// The slot map: a table of device GUIDs and chassis numbers that the harness
// and the tests fill.
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>
#include "platform/qvslotmap/qvSlotMap.h"
#include "platform/qvslotmap/qvslotmapObserver.h"

namespace {

typedef std::array<uint8_t, nQVKOM100::tGUID::kByteCount> tDeviceKey;

struct tEntry {
  tDeviceKey device;
  int32_t chassis;
};

struct tSlotMap {
  std::mutex lock;
  std::vector<tEntry> entries;
  int32_t lookupError = 0;
  std::atomic<uint32_t> lookups{0};
};

tSlotMap& slotMap() {
  static tSlotMap* const state = new tSlotMap;
  return *state;
}

tDeviceKey keyOf(const nQVKOM100::tGUID& device) {
  tDeviceKey key;
  std::memcpy(key.data(), device.getBytes(), key.size());
  return key;
}

// A status of 0 takes the code; a warning gives way only to an error; an
// error stays.
void mergeCode(int32_t& status, int32_t code) {
  if (code == 0 || status < 0) return;
  if (status == 0 || code < 0) status = code;
}

}  // namespace

void nQVSLOTMAPObserver::registerDevice(const nQVKOM100::tGUID& device, int32_t chassis) {
  const tDeviceKey key = keyOf(device);
  std::lock_guard<std::mutex> guard(slotMap().lock);
  for (tEntry& entry : slotMap().entries) {
    if (entry.device == key) {
      entry.chassis = chassis;
      return;
    }
  }
  slotMap().entries.push_back({key, chassis});
}

void nQVSLOTMAPObserver::clearDevices() {
  std::lock_guard<std::mutex> guard(slotMap().lock);
  slotMap().entries.clear();
}

void nQVSLOTMAPObserver::setLookupError(int32_t code) {
  std::lock_guard<std::mutex> guard(slotMap().lock);
  slotMap().lookupError = code;
}

uint32_t nQVSLOTMAPObserver::lookupCount() { return slotMap().lookups.load(); }

int32_t nQVSLOTMAP_2_3::getChassisNumber(const nQVKOM100::tGUID& device, int32_t& status) {
  ++slotMap().lookups;
  if (status < 0) return 0;
  const tDeviceKey key = keyOf(device);
  std::lock_guard<std::mutex> guard(slotMap().lock);
  for (const tEntry& entry : slotMap().entries) {
    if (entry.device == key) {
      mergeCode(status, slotMap().lookupError);
      return entry.chassis;
    }
  }
  // The injected error, when set, stands for every failure, this one too.
  mergeCode(status, slotMap().lookupError ? slotMap().lookupError : kSlotMapErrUnknownDevice);
  return 0;
}
