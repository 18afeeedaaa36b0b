// A byte source in memory for the line reader, shared by the INI library's
// tests and its fuzzer; free of the test framework so that both can use it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "ini/ini.h"

namespace nIniTest {

// Bytes delivered `chunk` at a time (at most what the reader asks for); the
// call numbered `failOnCall` (1-based, 0 for never) fails with `failCode`.
struct tMemorySource {
  std::string bytes;
  size_t offset = 0;
  int32_t chunk = lineReaderBufferSize;
  int32_t failOnCall = 0;
  int32_t failCode = iniErrReadFailed;
  int32_t calls = 0;
};

// The line reader's read callback over a tMemorySource.
inline int32_t memoryRead(void* source, int32_t maximum, int32_t* delivered, void* buffer) {
  tMemorySource& memory = *static_cast<tMemorySource*>(source);
  memory.calls += 1;
  *delivered = 0;
  if (memory.failOnCall && memory.calls == memory.failOnCall) return memory.failCode;
  size_t count = memory.bytes.size() - memory.offset;
  if (count > static_cast<size_t>(maximum)) count = static_cast<size_t>(maximum);
  if (count > static_cast<size_t>(memory.chunk)) count = static_cast<size_t>(memory.chunk);
  if (count) std::memcpy(buffer, memory.bytes.data() + memory.offset, count);
  memory.offset += count;
  *delivered = static_cast<int32_t>(count);
  return 0;
}

}  // namespace nIniTest
