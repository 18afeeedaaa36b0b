/*
 * Runs the initialization hook of a freshly created object against a driver that hands its control
 * calls to a callback, and puts the result in words. The callback keeps the address it is sent,
 * the status object keeps the error, and hookDoes reports one or the other.
 */
#include "tests/tools/tInitializationTest.h"

#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvhub/tRecordingDriver.h"
#include "platform/qvslotmap/qvslotmapObserver.h"

namespace nQVTest {

namespace {

const char kDevice[] = "6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8";

int32_t keepAddress(void* context, uint32_t, const nQVDRV100::iControlParameterBlock* input,
                    const nQVDRV100::iControlParameterBlock*) {
  // A call without a string as its first value leaves the text as it was, so hookDoes then says
  // "sends nothing".
  if (input && input->getValueCount() > 0 &&
      input->getValueKind(0) == nQVDRV100::kControlValueString)
    *static_cast<std::string*>(context) = input->getString(0);
  return 0;
}

}  // namespace

void tInitializationTest::SetUp() {
  tComponentTest::SetUp();
  device.fromString(kDevice);
  // Devices are registered outside the fixture object, so they are cleared both before and after a
  // test, or one test's chassis would still be there for the next.
  nQVSLOTMAPObserver::clearDevices();
}

void tInitializationTest::TearDown() {
  nQVSLOTMAPObserver::clearDevices();
  tComponentTest::TearDown();
}

std::string tInitializationTest::hookDoes(int32_t chassis) {
  // Clears again because a test may ask for several chassis in turn, all under the same device.
  nQVSLOTMAPObserver::clearDevices();
  nQVSLOTMAPObserver::registerDevice(device, chassis);
  nQVKOM100::tObject* object = create(kInitializerClass);
  if (!object) return "no object";
  std::string address = "nothing";
  nQVDIAG100::tStatus2 status(0);
  nQVDRV100::tRecordingDriver driver(keepAddress, &address);
  nQVDRV100::tDriverProxy proxy(device, driver);
  interfaceOf<nQVDRV100::iDriverInitializer>(object)->initialize(proxy, status);
  destroy(kInitializerClass, object);
  // An error takes precedence: an address caught before it is not reported.
  if (status.statusCode != 0) return "records " + std::to_string(status.statusCode);
  return "sends " + address;
}

}  // namespace nQVTest
