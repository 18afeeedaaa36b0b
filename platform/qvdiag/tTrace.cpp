// The trace stream. Each thread assembles its own record from putPrefix to
// endl, so records of threads that trace at once never mix; a finished
// record goes to the record listener, or to stderr as one line.
#include "platform/qvdiag/tTrace.h"
#include "platform/qvFormatText.h"
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "platform/qvdiag/callListener.h"

namespace {

// One thread's record while it is being built. It owns copies of its texts, so the caller's may go
// away before endl.
struct tPendingRecord {
  std::string component;
  uint32_t line = 0;
  std::string file;
  std::string message;
};

// One lock guards both the pending records and the listener with its context.
struct tRecords {
  std::mutex lock;
  std::map<std::thread::id, tPendingRecord> pending;
  nQVDIAGObserver::tTraceRecordListener listener = nullptr;
  void* context = nullptr;
};

// Never destroyed: a module may still trace while the process exits.
tRecords& records() {
  static tRecords* const state = new tRecords;
  return *state;
}

}  // namespace

void nQVDIAGObserver::setTraceRecordListener(tTraceRecordListener listener, void* context) {
  std::lock_guard<std::mutex> guard(records().lock);
  records().listener = listener;
  records().context = context;
}

namespace nQVDIAG100 {

tTrace::tTrace() {}

tTrace& tTrace::getInstance(const char* name) {
  static tTrace* const instance = new tTrace;
  nQVDIAGObserver::tDiagCall call =
      nQVDIAGInternal::emptyCall(nQVDIAGObserver::kCallTraceGetInstance);
  call.text = name;
  nQVDIAGInternal::reportCall(call);
  return *instance;
}

tTrace& tTrace::putPrefix(const char* component, tSSVersion version, uint32_t line,
                          const char* file, uint32_t number, tTraceType type) {
  {
    // The block ends before the call is reported: this mutex is not recursive, so a listener that
    // traces or sets a record listener would otherwise lock it twice on the same thread.
    std::lock_guard<std::mutex> guard(records().lock);
    // A prefix starts a new record; one left unfinished is dropped.
    tPendingRecord& record = records().pending[std::this_thread::get_id()];
    // A std::string must not be assigned a null pointer, hence the empty text.
    record.component = component ? component : "";
    record.line = line;
    record.file = file ? file : "";
    record.message.clear();
  }
  nQVDIAGObserver::tDiagCall call =
      nQVDIAGInternal::emptyCall(nQVDIAGObserver::kCallTracePutPrefix);
  call.component = component;
  call.version = version.getPacked();
  call.line = line;
  call.file = file;
  call.number = number;
  call.traceType = type;
  nQVDIAGInternal::reportCall(call);
  return *this;
}

tTrace& tTrace::putf(const char* format, ...) {
  va_list values;
  va_start(values, format);
  // Formatted before the lock is taken, so a long text does not hold up other threads.
  const std::string text = nQVPlatformText::formatText(format, values);
  va_end(values);
  {
    std::lock_guard<std::mutex> guard(records().lock);
    records().pending[std::this_thread::get_id()].message += text;
  }
  nQVDIAGObserver::tDiagCall call = nQVDIAGInternal::emptyCall(nQVDIAGObserver::kCallTracePutf);
  // Points into the local string, so it is valid only until the listener returns.
  call.text = text.c_str();
  nQVDIAGInternal::reportCall(call);
  return *this;
}

tTrace& tTrace::endl() {
  tPendingRecord record;
  nQVDIAGObserver::tTraceRecordListener listener;
  void* context;
  {
    std::lock_guard<std::mutex> guard(records().lock);
    auto it = records().pending.find(std::this_thread::get_id());
    if (it != records().pending.end()) {
      record = it->second;
      // Removing the entry keeps the map from growing with threads that have finished, and makes
      // the thread's next record start empty.
      records().pending.erase(it);
    }
    listener = records().listener;
    context = records().context;
  }
  // The call listener hears of endl before the record is delivered. The record is already out of
  // the map, so tracing from either listener starts a new one and leaves this one untouched.
  nQVDIAGInternal::reportCall(nQVDIAGInternal::emptyCall(nQVDIAGObserver::kCallTraceEndl));

  if (listener) {
    // These pointers refer to the local record and end with this call; a listener must copy what
    // it keeps.
    const nQVDIAGObserver::tTraceRecord finished = {record.component.c_str(), record.line,
                                                    record.file.c_str(), record.message.c_str()};
    listener(context, finished);
  } else {
    std::fprintf(stderr, "trace: %s(%u) %s: %s\n", record.component.c_str(), record.line,
                 record.file.c_str(), record.message.c_str());
  }
  return *this;
}

}  // namespace nQVDIAG100
