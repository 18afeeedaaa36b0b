// The trace stream: one record runs from putPrefix to endl.
#pragma once
#include <cstdint>
#include "platform/qvdiag/qvdiagApi.h"
#include "platform/qvosl/tSSVersion.h"

namespace nQVDIAG100 {

typedef uint32_t tTraceType;

class QVDIAG_API tTrace {
 public:
  // The stream; the name selects nothing yet and may be null.
  static tTrace& getInstance(const char* name);

  tTrace& putPrefix(const char* component, tSSVersion version, uint32_t line, const char* file,
                    uint32_t number, tTraceType type);
  tTrace& putf(const char* format, ...);
  tTrace& endl();

 private:
  tTrace();
  tTrace(const tTrace&) = delete;
  tTrace& operator=(const tTrace&) = delete;
};

}  // namespace nQVDIAG100
