// The status record: the code, and where it was raised.
#include "platform/qvdiag/tStatus2.h"
#include <atomic>
#include <cstring>
#include "platform/qvdiag/callListener.h"

namespace {

// Numbers handed out by _allocateImplementationObject; they only have to
// differ from one raise to the next.
std::atomic<uint32_t> gRaiseNumber{0};

// Copies at most capacity - 1 bytes and always terminates the field. With capacity 64, a text of
// 63 bytes fits whole, while one of 70 keeps its first 63 and gets the terminator at index 63.
// Capacity must be at least 1, or the subtraction would wrap.
void copyCut(char* field, size_t capacity, const char* text) {
  if (!text) text = "";
  const size_t length = std::strlen(text);
  const size_t kept = length < capacity ? length : capacity - 1;
  std::memcpy(field, text, kept);
  field[kept] = '\0';
}

}  // namespace

namespace nQVDIAG100 {

tStatus2::tStatus2() : statusCode(0), _line(0), _raised(0) {
  _component[0] = '\0';
  _file[0] = '\0';
}

tStatus2::tStatus2(int32_t code) : tStatus2() { statusCode = code; }

tStatus2::~tStatus2() {}

uint32_t tStatus2::_allocateImplementationObject(int32_t code, const char* component,
                                                 const char* file, uint32_t line,
                                                 iStatus2Description* /*description*/) {
  // An earlier error is not kept: a second raise replaces both code and location.
  statusCode = code;
  copyCut(_component, kComponentCapacity, component);
  copyCut(_file, kFileCapacity, file);
  _line = line;
  // The atomic increment gives threads raising at once different numbers; the first is 1, since 0
  // marks a record never raised.
  _raised = ++gRaiseNumber;

  nQVDIAGObserver::tDiagCall call =
      nQVDIAGInternal::emptyCall(nQVDIAGObserver::kCallAllocateImplementationObject);
  call.code = code;
  // The listener gets the caller's own pointers, uncut and possibly null, whereas the record holds
  // cut copies.
  call.component = component;
  call.file = file;
  call.line = line;
  nQVDIAGInternal::reportCall(call);
  return _raised;
}

// Only negative codes are fatal; 0 and positive ones count as not fatal.
bool tStatus2::isFatal() const { return statusCode < 0; }

bool tStatus2::isNotFatal() const { return statusCode >= 0; }

int32_t tStatus2::getCode() const { return statusCode; }

const char* tStatus2::getComponent() const { return _component; }

const char* tStatus2::getFile() const { return _file; }

uint32_t tStatus2::getLine() const { return _line; }

void tStatus2::clear() {
  statusCode = 0;
  _component[0] = '\0';
  _file[0] = '\0';
  _line = 0;
  _raised = 0;
}

}  // namespace nQVDIAG100
