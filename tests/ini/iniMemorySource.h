// A byte source in memory for the line reader, shared by the INI library's
// tests and its fuzzer; free of the test framework so that both can use it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "ini/ini.h"

namespace nQVTest {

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

// The settings byte of the randomised tests and the fuzzers: bits 0 to 3
// are the syntax flags, 0x10 keeps repeated sections and tags apart, 0x20
// compares names by their bytes.
inline void applySettings(tIniDocument* document, uint32_t settings) {
  document->flags = static_cast<int32_t>(settings & 0x0Fu);
  document->mergeDuplicateSections = (settings & 0x10u) ? 0 : 1;
  document->caseSensitive = (settings & 0x20u) ? 1 : 0;
}

// Parses `text` into the document through a memory reader that delivers
// `chunk` bytes at a time, telling `observer` (or none); gives the parse's
// result, or -12 when the reader cannot be had, and the lines it read.
inline int32_t parseMemory(tIniDocument* document, const std::string& text, int32_t chunk,
                           const tIniObserver* observer, int32_t* lineCount) {
  tMemorySource source;
  source.bytes = text;
  source.chunk = chunk;
  tLineReader* reader = lineReaderCreateWithCallback(&source, memoryRead);
  if (!reader) return iniErrOutOfMemory;
  const int32_t result = iniParseObserved(document, reader, observer);
  if (lineCount) *lineCount = reader->lineCount;
  lineReaderDispose(reader);
  return result;
}

}  // namespace nQVTest
