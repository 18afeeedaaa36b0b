/*
 * Calls the framework's two hooks against a simulated driver and tells how each call ended.
 * callInitializer and callFinalizer each set up a printer, a recording driver and a status, and
 * pass a lambda to callHook, which owns the hook object for the length of the call. What onRequest
 * notes in the printer during the call is read afterwards by finish. The last functions declare
 * the options of the commands that call hooks and choose their exit status.
 */
#include "host/commands/callHook.h"

#include <new>
#include <string>

#include "host/framework/hookClasses.h"
#include "host/commands/hostExitCodes.h"
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvhub/tRecordingDriver.h"
#include "platform/qvkom/tGUID.h"
#include "platform/qvosl/qvoslServices.h"
#include "platform/qvslotmap/qvslotmapObserver.h"

namespace nQVHost {

const char kHarnessDeviceGUID[] = "7730c4a5-0001-4d1e-9a11-0000000000a1";

namespace {

// The simulated driver's listener prints each request. It runs inside the
// hook, so a request it cannot print for want of memory goes back to the
// driver as a status code, and the harness tells of it afterwards.
struct tRequestPrinter {
  tReport& report;
  bool failed;
  uint32_t failedRequest;
};

int32_t onRequest(void* context, uint32_t request, const nQVDRV100::iControlParameterBlock* input,
                  const nQVDRV100::iControlParameterBlock* output) {
  tRequestPrinter* printer = static_cast<tRequestPrinter*>(context);
  try {
    printer->report.request(request, input, output);
    return 0;
  } catch (const std::bad_alloc&) {
    // The first failure is the one kept: if requests 5 and 9 both fail, the error names 5.
    if (!printer->failed) printer->failedRequest = request;
    printer->failed = true;
    return kOslErrOutOfMemory;
  }
}

template <class tInterface, class tCall>
bool callHook(tObjectFactory& factory, tReport& report, const char* className, tCall call) {
  int32_t objectStatus = 0;
  nQVKOM100::tObject* object = factory.create(className, objectStatus);
  // Without an object there is nothing to destroy, so this return comes before the try block.
  if (object == nullptr) return false;
  tInterface* hook = interfaceOf<tInterface>(object);
  try {
    if (hook == nullptr) {
      report.error(std::string(className) + " does not give its hook interface");
    } else {
      call(*hook);
    }
  } catch (...) {
    // Running out of memory in the call or in the message above must not leave the object alive;
    // the exception then goes on to the caller.
    factory.destroy(className, object, objectStatus);
    throw;
  }
  factory.destroy(className, object, objectStatus);
  // Only compared with null: the object behind the pointer is already destroyed.
  return hook != nullptr;
}

// The status, and the driver's failure when it had one.
bool finish(tReport& report, const tRequestPrinter& printer, const nQVDIAG100::tStatus2& status) {
  // The status is printed even when the driver failed, since the hook has returned by then.
  report.status(status);
  if (!printer.failed) return true;
  report.error("out of memory: the driver could not print request " +
               std::to_string(printer.failedRequest));
  return false;
}

}  // namespace

bool callInitializer(tObjectFactory& factory, tReport& report, int32_t chassis, int32_t code,
                     int32_t& finalStatus) {
  nQVKOM100::tGUID device;
  device.fromString(kHarnessDeviceGUID);
  // Emptied first, so that a device from an earlier call does not stay beside this one.
  nQVSLOTMAPObserver::clearDevices();
  nQVSLOTMAPObserver::registerDevice(device, chassis);

  tRequestPrinter printer{report, false, 0};
  nQVDRV100::tRecordingDriver driver(onRequest, &printer);
  nQVDRV100::tDriverProxy proxy(device, driver);
  nQVDIAG100::tStatus2 status(code);
  const bool called = callHook<nQVDRV100::iDriverInitializer>(
      factory, report, kInitializerClass,
      [&](nQVDRV100::iDriverInitializer& hook) { hook.initialize(proxy, status); });
  // Set even when the hook was not called; the caller must look at the result before trusting it.
  finalStatus = status.statusCode;
  return called && finish(report, printer, status);
}

// Unlike callInitializer, this registers no device and gives the hook the driver itself, not a
// proxy.
bool callFinalizer(tObjectFactory& factory, tReport& report, int32_t code, int32_t& finalStatus) {
  tRequestPrinter printer{report, false, 0};
  nQVDRV100::tRecordingDriver driver(onRequest, &printer);
  nQVDIAG100::tStatus2 status(code);
  const bool called = callHook<nQVDRV120::iDriverFinalizer>(
      factory, report, kFinalizerClass,
      [&](nQVDRV120::iDriverFinalizer& hook) { hook.finalize(driver, status); });
  finalStatus = status.statusCode;
  return called && finish(report, printer, status);
}

void declareHookOptions(tHostCommandLine& line) {
  line.valueOption("--status", "CODE", "the status the hook is called with (default 0)");
  declareFailOnStatus(line);
}

void declareFailOnStatus(tHostCommandLine& line) {
  line.flagOption("--fail-on-status",
                  "exit with status 3 when a hook's status ends as\n"
                  "an error (negative); without it, the status is\n"
                  "only shown");
}

int hookCommandStatus(const tHostCommandLine& line, bool done, bool hookError) {
  // Tested before hookError: with --status -5 and a hook that was never called, the status is
  // still negative, yet the result is 1, not 3.
  if (!done) return kExitFailure;
  return hookError && line.has("--fail-on-status") ? kExitHookError : kExitSuccess;
}

}  // namespace nQVHost
