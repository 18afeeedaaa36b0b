// Collects what the diagnostics library tells its listeners, as owned
// copies, for the diagnostics tests.
#pragma once
#include <string>
#include <vector>
#include "platform/qvdiag/qvdiagObserver.h"

// Filled by position in onCall, so the order of the fields must match the order of the values
// there.
struct tRecordedCall {
  nQVDIAGObserver::tDiagCallKind kind;
  std::string category, component, file, text;
  uint32_t version, line, number, traceType;
};

// Also filled by position, in onRecord.
struct tRecordedTrace {
  std::string component;
  uint32_t line;
  std::string file, message;
};

// Registers its own address as the listener context, so it must stay in place while it lives and
// must not be copied: destroying a copy would also unregister the original.
class tDiagRecorder {
 public:
  tDiagRecorder() {
    nQVDIAGObserver::setCallListener(onCall, this);
    nQVDIAGObserver::setTraceRecordListener(onRecord, this);
  }
  // Clearing the listeners keeps later calls from reaching a destroyed object. Setting the answer
  // to true undoes a test's setEvalCheckAnswer(false).
  ~tDiagRecorder() {
    nQVDIAGObserver::setCallListener(nullptr, nullptr);
    nQVDIAGObserver::setTraceRecordListener(nullptr, nullptr);
    nQVDIAGObserver::setEvalCheckAnswer(true);
  }

  std::vector<nQVDIAGObserver::tDiagCallKind> kinds() const {
    std::vector<nQVDIAGObserver::tDiagCallKind> result;
    for (const tRecordedCall& call : calls) result.push_back(call.kind);
    return result;
  }

  std::vector<tRecordedCall> calls;
  std::vector<tRecordedTrace> records;

 private:
  // A std::string cannot be built from a null pointer, so null gets a marker that also differs
  // from an empty text.
  static std::string copy(const char* text) { return text ? text : "<null>"; }
  static void onCall(void* context, const nQVDIAGObserver::tDiagCall& call) {
    static_cast<tDiagRecorder*>(context)->calls.push_back(
        {call.kind, copy(call.category), copy(call.component), copy(call.file), copy(call.text),
         call.version, call.line, call.number, call.traceType});
  }
  static void onRecord(void* context, const nQVDIAGObserver::tTraceRecord& record) {
    static_cast<tDiagRecorder*>(context)->records.push_back(
        {record.component, record.line, record.file, record.message});
  }
};
