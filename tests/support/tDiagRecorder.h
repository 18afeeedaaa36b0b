// Gathers the calls the diagnostics library receives and the trace records
// it finishes, for as long as it lives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qvdiag/qvdiagObserver.h"

namespace nQVTest {

// Copies what the diagnostics library reports into plain vectors that a test can inspect
// afterwards. The constructor registers two static listeners with the recorder as their context,
// and the destructor removes them. The library thus holds the recorder's address, so it must stay
// in place, and a copy's destructor would end the recording too.
struct tRecordedCall {
  nQVDIAGObserver::tDiagCallKind kind;
  int32_t code;
  std::string category, component, file, text;
  uint32_t version, line, number, traceType;
};

struct tRecordedTrace {
  std::string component, file, message;
  uint32_t line;
};

class tDiagRecorder {
 public:
  tDiagRecorder() {
    nQVDIAGObserver::setCallListener(onCall, this);
    nQVDIAGObserver::setTraceRecordListener(onRecord, this);
  }
  // Also restores the answer to checks, which a test may have set to false.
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
  // A text the library was given as null reads "<null>".
  static std::string text(const char* value) { return value == nullptr ? "<null>" : value; }
  static void onCall(void* context, const nQVDIAGObserver::tDiagCall& call) {
    // The braces fill tRecordedCall by position, so this order must follow the struct's fields.
    // Texts become strings here and no longer depend on the library's pointers.
    static_cast<tDiagRecorder*>(context)->calls.push_back(
        {call.kind, call.code, text(call.category), text(call.component), text(call.file),
         text(call.text), call.version, call.line, call.number, call.traceType});
  }
  static void onRecord(void* context, const nQVDIAGObserver::tTraceRecord& record) {
    static_cast<tDiagRecorder*>(context)->records.push_back(
        {text(record.component), text(record.file), text(record.message), record.line});
  }
};

}  // namespace nQVTest
