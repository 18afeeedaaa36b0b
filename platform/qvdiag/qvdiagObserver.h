// What the diagnostics stand-in tells about itself, for the tests and the
// framework harness. Not part of the interface the component imports.
#pragma once
#include <cstdint>
#include "platform/qvdiag/qvdiagApi.h"

namespace nQVDIAGObserver {

enum tDiagCallKind {
  kCallAllocateImplementationObject,
  kCallEvalCheck,
  kCallNotificationAction,
  kCallContinuationAction,
  kCallTraceGetInstance,
  kCallTracePutPrefix,
  kCallTracePutf,
  kCallTraceEndl,
};

// One call into the library; fields the call does not take are null or 0.
struct tDiagCall {
  tDiagCallKind kind;
  int32_t code;           // _allocateImplementationObject
  const char* category;   // checks
  const char* component;  // checks, putPrefix, _allocateImplementationObject
  uint32_t version;
  uint32_t line;
  const char* file;
  const char* text;    // check text, putf's formatted text, getInstance's name
  uint32_t number;     // putPrefix
  uint32_t traceType;  // putPrefix
};

// A finished trace record (putPrefix .. endl).
struct tTraceRecord {
  const char* component;
  uint32_t line;
  const char* file;
  const char* message;
};

typedef void (*tDiagCallListener)(void* context, const tDiagCall& call);
typedef void (*tTraceRecordListener)(void* context, const tTraceRecord& record);

// One listener of each kind at a time; null removes it. Without a record
// listener, each finished record is written to stderr as one line.
QVDIAG_API void setCallListener(tDiagCallListener listener, void* context);
QVDIAG_API void setTraceRecordListener(tTraceRecordListener listener, void* context);
// What evalCheck answers from now on; true at load.
QVDIAG_API void setEvalCheckAnswer(bool answer);

}  // namespace nQVDIAGObserver
