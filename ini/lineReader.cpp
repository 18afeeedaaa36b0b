#include "ini/lineReader.h"

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ini/internal/iniHeap.h"
#include "ini/iniResult.h"
#include "ini/internal/lineReaderCounted.h"

tLineReader* lineReaderCreate(void* source) {
  return lineReaderCreateWithCallback(source, lineReaderFileRead);
}

tLineReader* lineReaderCreateWithCallback(void* source, tLineReadCallback readCallback) {
  assert(readCallback && "a reader reads through its callback");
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

#if defined(__SSE2__)
// The first line end in [p, end), or end: sixteen bytes at a time, the
// three line ends compared at once and the first found from the mask.
const unsigned char* findLineEnd(const unsigned char* p, const unsigned char* end) {
  constexpr ptrdiff_t blockSize = sizeof(__m128i);
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  const __m128i returns = _mm_set1_epi8('\r');
  const __m128i nuls = _mm_setzero_si128();
  while (end - p >= blockSize) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ends =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeeds), _mm_cmpeq_epi8(bytes, returns)),
                     _mm_cmpeq_epi8(bytes, nuls));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
    if (mask) return p + __builtin_ctz(mask);
    p += blockSize;
  }
  while (p < end && !isLineEnd(*p)) ++p;
  return p;
}
#else
// The first line end in [p, end), or end. A word at a time: a word with no
// byte below CR + 1 holds none of LF, CR and NUL, and text seldom has one.
const unsigned char* findLineEnd(const unsigned char* p, const unsigned char* end) {
  constexpr ptrdiff_t wordSize = sizeof(uint64_t);
  constexpr uint64_t ones = 0x0101010101010101ull;   // 1 in every byte
  constexpr uint64_t highs = 0x8080808080808080ull;  // the top bit of every byte
  constexpr uint64_t firstTextByte = '\r' + 1;       // every line end is below it
  while (end - p >= wordSize) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // The classic test for a byte below a bound: only such a byte borrows
    // into its own top bit, which a byte that had it set is excluded from.
    if (((word - ones * firstTextByte) & ~word & highs) == 0) {
      p += wordSize;
      continue;
    }
    for (const unsigned char* last = p + wordSize; p < last; ++p)
      if (isLineEnd(*p)) return p;
  }
  while (p < end && !isLineEnd(*p)) ++p;
  return p;
}
#endif

// Refill: the next chunk replaces the used-up buffer (none at the end); the callback's result.
int32_t refill(tLineReader* reader) {
  int32_t delivered = 0;
  const int32_t result =
      reader->readCallback(reader->source, lineReaderBufferSize, &delivered, reader->buffer);
  if (result < 0) return result;
  if (delivered > lineReaderBufferSize) delivered = lineReaderBufferSize;
  reader->bufferOffset += reader->position - reader->buffer;
  reader->position = reader->buffer;
  reader->available = delivered > 0 ? delivered : 0;
  return result;
}

// What scan found: the line goes on, it ended, or it ended and the second
// half of a two-character line end was taken with it.
constexpr int32_t scanGoesOn = 0;
constexpr int32_t scanEnded = 1;
constexpr int32_t scanEndedWithPair = 2;

// Scan: copies the line's buffered text until its end or a full destination.
int32_t scan(tLineReader* reader, char* destination, int32_t maximum, int32_t* stored) {
  const unsigned char* p = reader->position;
  const unsigned char* buffered = p + reader->available;
  const int32_t room = maximum - *stored;
  const unsigned char* end = p + (reader->available < room ? reader->available : room);
  int32_t ended = scanGoesOn;
  while (p < end) {
    // The text between line ends is copied in one go.
    const unsigned char* text = p;
    p = findLineEnd(p, end);
    if (p > text) {
      std::memcpy(destination + *stored, text, static_cast<size_t>(p - text));
      *stored += static_cast<int32_t>(p - text);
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
    ended = scanEnded;
    // A different line end right behind it is the pair's second half
    // (CR LF, most often), which the next line would skip first: it is
    // taken now, while it is at hand.
    if (p < buffered && isLineEnd(*p) && *p != c) {
      ++p;
      ended = scanEndedWithPair;
    }
    break;
  }
  reader->available -= static_cast<int32_t>(p - reader->position);
  reader->position = p;
  return ended;
}
}  // namespace

int32_t lineReaderReadLine(tLineReader* reader, char* destination, int32_t maximum,
                           int32_t* endOfInput, int32_t* lineComplete) {
  int32_t stored = 0;
  return lineReaderReadCounted(reader, destination, maximum, endOfInput, lineComplete, &stored);
}

int32_t lineReaderReadCounted(tLineReader* reader, char* destination, int32_t maximum,
                              int32_t* endOfInput, int32_t* lineComplete, int32_t* count) {
  // The destination holds maximum + 1 bytes and is written whatever the
  // input holds, if only with the terminator; both flags are answers the
  // caller needs to go on.
  assert(reader && destination && maximum >= 0 && endOfInput && lineComplete && count);
  *endOfInput = 0;
  *lineComplete = 0;
  int32_t result = 0;
  int32_t stored = 0;
  int32_t scanned = scanGoesOn;
  while (!*lineComplete && !*endOfInput && stored < maximum) {
    if (reader->available <= 0) {
      result = refill(reader);
      if (result < 0) break;
      if (reader->available == 0) {
        // The end of the input completes a line that holds text.
        if (reader->lineHasText)
          *lineComplete = 1;
        else
          *endOfInput = 1;
        break;
      }
    }
    scanned = scan(reader, destination, maximum, &stored);
    *lineComplete = scanned != scanGoesOn;
  }
  destination[stored] = '\0';
  *count = stored;
  if (*lineComplete) {
    // Past 2^31 - 1 lines every further line shares the last number rather
    // than overflowing into negative ones.
    if (reader->lineCount < INT32_MAX) reader->lineCount += 1;
    // The next line has begun when the second half of this one's line end
    // was taken with it.
    reader->lineStarted = scanned == scanEndedWithPair;
    reader->lineHasText = 0;
  }
  return result;
}

int32_t lineReaderTakeBuffered(tLineReader* reader, int32_t maximum, char** text, int32_t* count) {
  assert(reader && maximum >= 0 && text && count);
  if (reader->available <= 0) return 0;
  const unsigned char* p = reader->position;
  const unsigned char* buffered = p + reader->available;
  const unsigned char* reach = p + (reader->available < maximum ? reader->available : maximum);
  const unsigned char* lineEnd = findLineEnd(p, reach);
  // A line that reaches past the buffer or the maximum, and a line end that
  // may be the second half of the last line's pair, are left to the read.
  if (lineEnd == reach) return 0;
  const unsigned char c = *lineEnd;
  if (lineEnd == p && !reader->lineStarted && c != static_cast<unsigned char>(reader->lastLineEnd))
    return 0;
  const unsigned char* next = lineEnd + 1;
  // A different line end right behind it is the pair's second half.
  const bool pair = next < buffered && isLineEnd(*next) && *next != c;
  if (pair) ++next;
  reader->lastLineEnd = c;
  unsigned char* line = reader->buffer + (p - reader->buffer);
  line[lineEnd - p] = '\0';
  *text = reinterpret_cast<char*>(line);
  *count = static_cast<int32_t>(lineEnd - p);
  reader->available -= static_cast<int32_t>(next - p);
  reader->position = next;
  if (reader->lineCount < INT32_MAX) reader->lineCount += 1;
  reader->lineStarted = pair;
  reader->lineHasText = 0;
  return 1;
}

int32_t lineReaderLastLineEnd(const tLineReader* reader) {
  assert(reader);
  // The end of the input completes a line right after a refill that
  // delivered nothing; a line end is a consumed byte, past the buffer's start.
  if (reader->available == 0 && reader->position == reader->buffer) return -1;
  return reader->lastLineEnd;
}

int64_t lineReaderOffset(const tLineReader* reader) {
  assert(reader);
  return reader->bufferOffset + (reader->position - reader->buffer);
}

int64_t lineReaderLineEndOffset(const tLineReader* reader) {
  assert(reader);
  if (lineReaderLastLineEnd(reader) < 0) return lineReaderOffset(reader);
  // The line end's byte was consumed, and after it the second half of a
  // pair when the line took that with it (the next line has then begun).
  return lineReaderOffset(reader) - 1 - (reader->lineStarted ? 1 : 0);
}

int32_t lineReaderFileRead(void* file, int32_t count, int32_t* delivered, void* buffer) {
  FILE* stream = static_cast<FILE*>(file);
  assert(stream && buffer && delivered && "the reader's own source, buffer and count");
  size_t got = 0;
  if (count > 0) got = std::fread(buffer, 1, static_cast<size_t>(count), stream);
  *delivered = static_cast<int32_t>(got);
  if (std::ferror(stream)) return iniErrReadFailed;
  return 0;
}
