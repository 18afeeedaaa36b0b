// The failed-check report. evalCheck answers what the harness configured;
// every call goes to the call listener. Nothing is printed here: the trace
// record that follows a report says what failed.
#include "platform/qvdiag/qvdiagChecks.h"
#include <atomic>
#include "platform/qvdiag/callListener.h"

namespace {

// Atomic because the answer may be set on one thread while another is inside evalCheck.
std::atomic<bool> gEvalCheckAnswer{true};

// Fills what the three check calls share. The texts are kept as pointers, not copied, so a
// listener that wants them after it returns must copy them. The text field stays null unless the
// caller sets it afterwards.
nQVDIAGObserver::tDiagCall checkCall(nQVDIAGObserver::tDiagCallKind kind, const char* category,
                                     const char* component, tSSVersion version, uint32_t line,
                                     const char* file) {
  nQVDIAGObserver::tDiagCall call = nQVDIAGInternal::emptyCall(kind);
  call.category = category;
  call.component = component;
  call.version = version.getPacked();
  call.line = line;
  call.file = file;
  return call;
}

}  // namespace

void nQVDIAGObserver::setEvalCheckAnswer(bool answer) { gEvalCheckAnswer = answer; }

namespace nQVDIAG100 {

bool evalCheck(const char* category, const char* component, tSSVersion version, uint32_t line,
               const char* file) {
  nQVDIAGInternal::reportCall(
      checkCall(nQVDIAGObserver::kCallEvalCheck, category, component, version, line, file));
  // Read only after the listener has returned, so a listener that calls setEvalCheckAnswer already
  // changes the answer to the check it is being told about.
  return gEvalCheckAnswer.load();
}

void notificationAction(const char* category, const char* component, tSSVersion version,
                        uint32_t line, const char* file, const char* checkText) {
  nQVDIAGObserver::tDiagCall call =
      checkCall(nQVDIAGObserver::kCallNotificationAction, category, component, version, line, file);
  // The check's text is the one field that the shared helper does not take.
  call.text = checkText;
  nQVDIAGInternal::reportCall(call);
}

void continuationAction(const char* category, const char* component, tSSVersion version,
                        uint32_t line, const char* file) {
  nQVDIAGInternal::reportCall(checkCall(nQVDIAGObserver::kCallContinuationAction, category,
                                        component, version, line, file));
}

}  // namespace nQVDIAG100
