/*
 * Checks getChassisNumber, which finds the chassis registered for a device GUID and reports
 * through a status code. The fixture registers device 1 in chassis 3 and device 2 in chassis 12
 * before each test, and leaves device 9 unknown. nQVSLOTMAPObserver supplies the devices, an error
 * to inject and a count of lookups.
 */
#include <gtest/gtest.h>
#include "platform/qvslotmap/qvSlotMap.h"
#include "platform/qvslotmap/qvslotmapObserver.h"

namespace {

using nQVKOM100::tGUID;
using nQVSLOTMAP_2_3::getChassisNumber;
using nQVSLOTMAP_2_3::kSlotMapErrUnknownDevice;

// The first and last bytes are set and those between stay zero, so devices differ only in their
// last byte.
tGUID device(uint8_t last) {
  uint8_t bytes[tGUID::kByteCount] = {0xA0};
  bytes[tGUID::kByteCount - 1] = last;
  return tGUID(bytes);
}

class tPlatformSlotMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Devices and injected error are kept outside the fixture, so each test clears them before and
    // after.
    nQVSLOTMAPObserver::clearDevices();
    nQVSLOTMAPObserver::setLookupError(0);
    nQVSLOTMAPObserver::registerDevice(device(1), 3);
    nQVSLOTMAPObserver::registerDevice(device(2), 12);
  }
  void TearDown() override {
    nQVSLOTMAPObserver::clearDevices();
    nQVSLOTMAPObserver::setLookupError(0);
  }
};

// One lookup: the device and the status passed in, then the chassis and the status expected back.
struct tLookupCase {
  uint8_t device;
  int32_t statusBefore;
  int32_t chassis;
  int32_t statusAfter;
};

TEST_F(tPlatformSlotMapTest, LookupFollowsTheStatusConvention) {
  const tLookupCase cases[] = {
      {1, 0, 3, 0},
      {2, 5, 12, 5},  // a warning survives a success
      {9, 0, 0, kSlotMapErrUnknownDevice},
      {9, 5, 0, kSlotMapErrUnknownDevice},  // an error replaces a warning
      {9, -7, 0, -7},                       // the first error stays
      {1, -7, 0, -7},                       // nothing is done under an error
  };
  for (const tLookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << int(c.device) << " status " << c.statusBefore);
    const uint32_t before = nQVSLOTMAPObserver::lookupCount();
    int32_t status = c.statusBefore;
    EXPECT_EQ(c.chassis, getChassisNumber(device(c.device), status));
    EXPECT_EQ(c.statusAfter, status);
    // A lookup is counted even when it fails or when an earlier error keeps it from doing
    // anything.
    EXPECT_EQ(before + 1, nQVSLOTMAPObserver::lookupCount());
  }
}

TEST_F(tPlatformSlotMapTest, RegisteringAgainMovesAndClearingForgets) {
  int32_t status = 0;
  // The second registration replaces chassis 3 by 4 for the same GUID.
  nQVSLOTMAPObserver::registerDevice(device(1), 4);
  EXPECT_EQ(4, getChassisNumber(device(1), status));
  nQVSLOTMAPObserver::clearDevices();
  EXPECT_EQ(0, getChassisNumber(device(1), status));
  EXPECT_EQ(kSlotMapErrUnknownDevice, status);
}

TEST_F(tPlatformSlotMapTest, InjectedErrorIsRecordedButTheNumberStillGiven) {
  nQVSLOTMAPObserver::setLookupError(-50999);
  // An injected error overwrites 0 and the warning 2 while chassis 3 is still returned. An earlier
  // -7 stays and gives chassis 0, and for the unknown device 9 the injected code is reported in
  // place of the usual one.
  const tLookupCase cases[] = {
      {1, 0, 3, -50999},
      {1, 2, 3, -50999},
      {1, -7, 0, -7},
      {9, 0, 0, -50999},
  };
  for (const tLookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << int(c.device) << " status " << c.statusBefore);
    int32_t status = c.statusBefore;
    EXPECT_EQ(c.chassis, getChassisNumber(device(c.device), status));
    EXPECT_EQ(c.statusAfter, status);
  }
  // Turning the injection off is enough for a normal lookup, as the registered devices were not
  // touched.
  nQVSLOTMAPObserver::setLookupError(0);
  int32_t status = 0;
  EXPECT_EQ(3, getChassisNumber(device(1), status));
  EXPECT_EQ(0, status);
}

}  // namespace
