#include "ini/lineReader.h"

#include <cstdio>
#include <cstring>

#include "ini/iniHeap.h"
#include "ini/iniResult.h"

tLineReader* lineReaderCreate(void* source) {
  return lineReaderCreateWithCallback(source, lineReaderFileRead);
}

tLineReader* lineReaderCreateWithCallback(void* source, tLineReadCallback readCallback) {
  tLineReader* reader = static_cast<tLineReader*>(iniHeapAllocateZeroed(1, sizeof(tLineReader)));
  if (!reader) return nullptr;
  reader->buffer = static_cast<unsigned char*>(iniHeapAllocate(lineReaderBufferSize));
  if (!reader->buffer) {
    iniHeapRelease(reader);
    return nullptr;
  }
  reader->source = source;
  reader->readCallback = readCallback;
  reader->available = 0;
  reader->position = reader->buffer;
  reader->lineCount = 0;
  reader->lastLineEnd = '\0';
  return reader;
}

void lineReaderDispose(tLineReader* reader) {
  if (!reader) return;
  iniHeapRelease(reader->buffer);
  iniHeapRelease(reader);
}

namespace {
inline bool isLineEnd(unsigned char c) {
  return c <= '\r' && (c == '\n' || c == '\r' || c == '\0');
}
}  // namespace

int32_t lineReaderReadLine(tLineReader* reader, char* destination, int32_t maximum,
                           int32_t* endOfInput, int32_t* lineComplete) {
  int32_t ignoredEnd = 0;
  int32_t ignoredComplete = 0;
  if (!endOfInput) endOfInput = &ignoredEnd;
  if (!lineComplete) lineComplete = &ignoredComplete;
  *endOfInput = 0;
  *lineComplete = 0;
  int32_t result = 0;
  int32_t stored = 0;
  bool done = false;
  while (!done && stored < maximum) {
    if (reader->available <= 0) {
      int32_t delivered = 0;
      result =
          reader->readCallback(reader->source, lineReaderBufferSize, &delivered, reader->buffer);
      if (result < 0) break;
      if (delivered > lineReaderBufferSize) delivered = lineReaderBufferSize;
      reader->position = reader->buffer;
      reader->available = delivered > 0 ? delivered : 0;
      if (reader->available == 0) {
        if (reader->lineHasText)
          *lineComplete = 1;
        else
          *endOfInput = 1;
        break;
      }
    }
    // Scan what this chunk holds, up to the room left in the destination;
    // the text between line ends is copied in one go.
    const unsigned char* p = reader->position;
    const int32_t room = maximum - stored;
    const unsigned char* end = p + (reader->available < room ? reader->available : room);
    while (p < end) {
      const unsigned char* text = p;
      while (p < end && !isLineEnd(*p)) ++p;
      if (p > text) {
        std::memcpy(destination + stored, text, static_cast<size_t>(p - text));
        stored += static_cast<int32_t>(p - text);
        reader->lineHasText = 1;
        reader->lineStarted = 1;
        if (p == end) break;
      }
      const unsigned char c = *p++;
      if (!reader->lineStarted && c != static_cast<unsigned char>(reader->lastLineEnd)) {
        // The second half of a two-character line end.
        reader->lineStarted = 1;
        continue;
      }
      reader->lastLineEnd = c;
      *lineComplete = 1;
      done = true;
      break;
    }
    reader->available -= static_cast<int32_t>(p - reader->position);
    reader->position = p;
  }
  if (destination) destination[stored] = '\0';
  if (*lineComplete) {
    // Past 2^31 - 1 lines every further line shares the last number rather
    // than overflowing into negative ones.
    if (reader->lineCount < INT32_MAX) reader->lineCount += 1;
    reader->lineStarted = 0;
    reader->lineHasText = 0;
  }
  return result;
}

int32_t lineReaderFileRead(void* file, int32_t count, int32_t* delivered, void* buffer) {
  FILE* stream = static_cast<FILE*>(file);
  size_t got = 0;
  if (stream && count > 0) got = std::fread(buffer, 1, static_cast<size_t>(count), stream);
  if (delivered) *delivered = static_cast<int32_t>(got);
  if (!stream || std::ferror(stream)) return iniErrReadFailed;
  return 0;
}
