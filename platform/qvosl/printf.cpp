// oslSPrintf: the caller promises the buffer is large enough.
#include <cstdarg>
#include <cstdio>
#include "platform/qvosl/qvoslServices.h"

int32_t oslSPrintf(char* buffer, const char* format, ...) {
  va_list values;
  va_start(values, format);
  const int written = std::vsprintf(buffer, format, values);
  va_end(values);
  return written;
}
