/*
 * Calls the module's initializer and finalizer hooks on freshly made objects and reports the
 * outcome. callInitializer and callFinalizer set up a recording driver and a status, then pass a
 * lambda to callHook, which creates the object, finds its hook interface, runs the lambda and
 * destroys the object. Requests the driver records reach the report through onRequest during the
 * call, and the status is reported after it.
 */
#include "host/hookCalls.h"

#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvhub/tRecordingDriver.h"
#include "platform/qvkom/tGUID.h"
#include "platform/qvslotmap/qvslotmapObserver.h"

namespace nQVHost {

const char kHarnessDeviceGUID[] = "7730c4a5-0001-4d1e-9a11-0000000000a1";

namespace {

const char kInitializerClass[] = "nQV7730::t7730Initializer";
const char kFinalizerClass[] = "nQV7730::t7730Finalizer";

void onRequest(void* context, uint32_t request, const nQVDRV100::iControlParameterBlock* input,
               const nQVDRV100::iControlParameterBlock* output) {
  // The context is the report whose address was given to the recording driver, so the cast must
  // match that type.
  static_cast<tReport*>(context)->request(request, input, output);
}

// The object's part for the interface, reached through the object's casts
// as any framework code would.
template <class tInterface>
tInterface* interfaceOf(nQVKOM100::tObject* object) {
  return static_cast<tInterface*>(object->___CPPKRLDynamicCast(&tInterface::___classID));
}

// The interface is named by the caller and the call's type is deduced from the lambda. False means
// the hook was not run, either for want of an object or of the interface.
template <class tInterface, class tCall>
bool callHook(tFramework& framework, tReport& report, const char* className, tCall call) {
  int32_t objectStatus = 0;
  nQVKOM100::tObject* object = framework.create(className, objectStatus);
  if (object == nullptr) return false;
  tInterface* hook = interfaceOf<tInterface>(object);
  if (hook == nullptr) {
    report.line({{"error", std::string(className) + " does not give its hook interface"}},
                std::string("error: ") + className + " does not give its hook interface");
  } else {
    call(*hook);
  }
  // Runs on both paths, so an object lacking the interface is destroyed too. Afterwards hook is
  // just compared with null, since the object behind it is gone.
  framework.destroy(className, object, objectStatus);
  return hook != nullptr;
}

}  // namespace

bool callInitializer(tFramework& framework, tReport& report, int32_t chassis, int32_t code) {
  nQVKOM100::tGUID device;
  device.fromString(kHarnessDeviceGUID);
  // Empties the slot map so that devices from an earlier call don't linger, then registers the
  // same GUID the proxy carries. This must come before the hook runs, as the hook uses the chassis
  // number from the map.
  nQVSLOTMAPObserver::clearDevices();
  nQVSLOTMAPObserver::registerDevice(device, chassis);

  nQVDRV100::tRecordingDriver driver(onRequest, &report);
  nQVDRV100::tDriverProxy proxy(device, driver);
  nQVDIAG100::tStatus2 status(code);
  const bool called = callHook<nQVDRV100::iDriverInitializer>(
      framework, report, kInitializerClass,
      [&](nQVDRV100::iDriverInitializer& hook) { hook.initialize(proxy, status); });
  // Without a hook call the status would still be the code passed in, which says nothing about the
  // module.
  if (called) report.status(status);
  return called;
}

bool callFinalizer(tFramework& framework, tReport& report, int32_t code) {
  // The finalizer takes the driver directly, so no proxy is built and no device is registered.
  nQVDRV100::tRecordingDriver driver(onRequest, &report);
  nQVDIAG100::tStatus2 status(code);
  const bool called = callHook<nQVDRV120::iDriverFinalizer>(
      framework, report, kFinalizerClass,
      [&](nQVDRV120::iDriverFinalizer& hook) { hook.finalize(driver, status); });
  if (called) report.status(status);
  return called;
}

}  // namespace nQVHost
