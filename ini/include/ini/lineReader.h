// Reads lines from a byte source through a read callback, in chunks of
// lineReaderBufferSize bytes. LF, CR and NUL end a line; a line end followed
// by a different one of the three counts once; a line longer than the
// caller's buffer is read in several pieces.
#pragma once
#include <cstdint>

// The chunk the input is fetched in, which is also what every call of the
// read callback is asked for: the reading pattern the system's files have
// always been read with (a callback sees the same calls whatever the file).
// Lines do not depend on it; a line longer than a chunk comes out whole.
constexpr int32_t lineReaderBufferSize = 2084;

// Fills `buffer` with at most `maximum` bytes and reports how many in
// `delivered`; 0 bytes with result 0 is the end of the input. Result 0, or a
// negative result code that the reading operation passes on.
typedef int32_t (*tLineReadCallback)(void* source, int32_t maximum, int32_t* delivered,
                                     void* buffer);

struct tLineReader {
  void* source;
  tLineReadCallback readCallback;
  unsigned char* buffer;          // lineReaderBufferSize bytes, the last delivery
  int32_t available;              // bytes of buffer not yet consumed
  const unsigned char* position;  // the next unconsumed byte
  int32_t lineCount;              // lines completed so far
  int32_t lastLineEnd;            // the byte that ended the previous line; NUL at first
  // The current line carries over from one read to the next: whether any
  // byte of it has been consumed (an absorbed line end included), and whether
  // it holds characters, so that the end of input completes it.
  int32_t lineStarted;
  int32_t lineHasText;
  // Where the buffer's delivery begins in the input, for positions: counted
  // once per chunk, never per line.
  int64_t bufferOffset;
};

// A reader over an open FILE*, reading with lineReaderFileRead.
tLineReader* lineReaderCreate(void* source);
tLineReader* lineReaderCreateWithCallback(void* source, tLineReadCallback readCallback);
void lineReaderDispose(tLineReader* reader);

// Stores at most `maximum` characters of the line in `destination` (which
// holds maximum + 1) and terminates them. `endOfInput`: the input ended
// before any character of a new line. `lineComplete`: a line end, or the end
// of input after part of a line, was reached. Neither: the line goes on.
int32_t lineReaderReadLine(tLineReader* reader, char* destination, int32_t maximum,
                           int32_t* endOfInput, int32_t* lineComplete);

// Right after a complete line: the byte that ended it (LF, CR or NUL), or -1
// when the end of the input did.
int32_t lineReaderLastLineEnd(const tLineReader* reader);

// How many bytes of the input the reader has consumed.
int64_t lineReaderOffset(const tLineReader* reader);
// Right after a complete line: where in the input its line end stands (the
// end of the input when that ended it).
int64_t lineReaderLineEndOffset(const tLineReader* reader);

// The callback over a FILE*: -5002 when the file's error indicator is set.
int32_t lineReaderFileRead(void* file, int32_t count, int32_t* delivered, void* buffer);
