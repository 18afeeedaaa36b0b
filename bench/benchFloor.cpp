// The floor of a file: the least that a load in this library's design can
// cost. A load must read the file (the bare read), find its write time
// (FindFirstFileA and FindClose), make the heap calls of the document model
// (one record and one text each, a list block grown one slot per append)
// and look at every byte once. The floor does exactly that and nothing
// else: the heap calls are those that the library made for the same file,
// recorded once through the INI heap before the timing and replayed with the
// same sizes in the same order, each block touched, all released.
//
// Floor′ adds what the library's design does on every load beyond that: it
// opens the file through the same open call and reads it through a stream
// buffer of the library's size in chunks of the line reader's size, copies
// each line into a line buffer and tokenises it once (the separator found,
// tag and value trimmed), and writes each text into its replayed block.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/benchReaders.h"
#include "ini/internal/iniHeapSeam.h"
#include "ini/lineReader.h"
#include "platform/win/qvCrt.h"
#include "platform/win/qvWindows.h"

namespace nBench {

namespace {
// One heap call; blocks are named by the number of the call that made them.
struct tHeapCall {
  int32_t kind;
  uint32_t block;     // the block it makes (allocations) or gives back (release)
  uint32_t previous;  // the block a reallocation was given; 0 for none
  size_t size;
};

struct tReplay {
  std::vector<tHeapCall> calls;
  uint32_t blocks = 0;
  // The replay's own table of its blocks, made with the recording so that
  // the replay itself asks the heap for nothing but the library's blocks.
  std::vector<void*> table;
};

struct tRecording {
  tReplay* replay;
  std::map<const void*, uint32_t> names;
};

void recordCall(void* context, int32_t kind, size_t size, const void* block, const void* previous) {
  tRecording& recording = *static_cast<tRecording*>(context);
  tHeapCall call = {kind, 0, 0, size};
  if (previous) {
    call.previous = recording.names[previous];
    recording.names.erase(previous);
  }
  if (kind == iniHeapCallRelease) {
    call.block = call.previous;
    call.previous = 0;
  } else if (block) {
    call.block = ++recording.replay->blocks;
    recording.names[block] = call.block;
  }
  recording.replay->calls.push_back(call);
}

std::map<std::string, tReplay>& replays() {
  static std::map<std::string, tReplay> all;
  return all;
}

void touch(void* block) { static_cast<volatile unsigned char*>(block)[0] = 1; }

// `writeTexts`: a block of a plain allocation (a text, or a buffer) is
// written whole, as the library writes its texts; otherwise, and for every
// other block, one byte is touched.
void replay(tReplay& plan, bool writeTexts) {
  std::vector<void*>& blocks = plan.table;
  for (const tHeapCall& call : plan.calls) {
    void* block = nullptr;
    switch (call.kind) {
      case iniHeapCallAllocate:
        block = std::malloc(call.size ? call.size : 1);
        break;
      case iniHeapCallAllocateZeroed:
        block = std::calloc(1, call.size);
        break;
      case iniHeapCallReallocate:
        block = call.previous ? std::realloc(blocks[call.previous], call.size ? call.size : 1)
                              : std::malloc(call.size ? call.size : 1);
        break;
      default:
        std::free(blocks[call.block]);
        continue;
    }
    if (!block) std::abort();  // the library was served; the replay must be too
    if (writeTexts && call.kind == iniHeapCallAllocate)
      std::memset(block, 'x', call.size);
    else
      touch(block);
    blocks[call.block] = block;
  }
}
}  // namespace

void floorPrepare(const std::string& path, const char* section, const char* key) {
  tReplay& plan = replays()[path];
  plan = tReplay();
  tRecording recording = {&plan, {}};
  iniHeapRecord(recordCall, &recording);
  thisLibrary(path, section, key);
  iniHeapRecord(nullptr, nullptr);
  plan.table.assign(plan.blocks + 1, nullptr);
}

std::string floorRead(const std::string& path, const char*, const char*) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);

  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  static unsigned char buffer[1 << 16];
  size_t lineFeeds = 0;
  size_t lineEnds = 0;
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    // The bare read's count of line feeds, then one pass over the bytes:
    // the least the line reader must do.
    for (const unsigned char* p = buffer; (p = static_cast<const unsigned char*>(std::memchr(
                                               p, '\n', static_cast<size_t>(buffer + got - p))));
         ++p)
      ++lineFeeds;
    for (size_t i = 0; i < got; ++i)
      lineEnds += (buffer[i] == '\n') | (buffer[i] == '\r') | (buffer[i] == '\0');
  }
  std::fclose(file);

  const auto plan = replays().find(path);
  if (plan != replays().end()) replay(plan->second, false);
  return std::to_string(lineFeeds + lineEnds);
}

namespace {
// The library's stream buffer (ini/iniLoad.cpp) and its byte-order probe.
constexpr size_t floorStreamBufferSize = 16384;
constexpr size_t floorProbeSize = 4;

bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One pass over the line: a comment, a header's name, or an item's tag and
// value, trimmed; the count of their characters.
size_t tokenise(const char* line, size_t length) {
  const char* p = line;
  const char* end = line + length;
  while (p < end && isSpace(static_cast<unsigned char>(*p))) ++p;
  if (p == end || *p == ';') return 0;
  const char* separator =
      static_cast<const char*>(std::memchr(p, *p == '[' ? ']' : '=', static_cast<size_t>(end - p)));
  if (!separator) return 0;
  const char* tagEnd = separator;
  while (tagEnd > p && isSpace(static_cast<unsigned char>(tagEnd[-1]))) --tagEnd;
  const char* value = separator + 1;
  while (value < end && isSpace(static_cast<unsigned char>(*value))) ++value;
  const char* valueEnd = end;
  while (valueEnd > value && isSpace(static_cast<unsigned char>(valueEnd[-1]))) --valueEnd;
  return static_cast<size_t>(tagEnd - p) + static_cast<size_t>(valueEnd - value);
}
}  // namespace

std::string floorPrimeRead(const std::string& path, const char*, const char*) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);

  FILE* file = crtOpenFile(path.c_str(), "rb");
  if (!file) return "";
  char streamBuffer[floorStreamBufferSize];
  std::setvbuf(file, streamBuffer, _IOFBF, sizeof streamBuffer);
  unsigned char probe[floorProbeSize];
  size_t characters = std::fread(probe, 1, sizeof probe, file);
  static unsigned char chunk[lineReaderBufferSize];
  static std::vector<char> line(256);
  size_t length = 0;
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    for (size_t i = 0; i < got; ++i) {
      const unsigned char c = chunk[i];
      if (c > '\r' || (c != '\n' && c != '\r' && c != '\0')) {
        if (length == line.size()) line.resize(line.size() * 2);
        line[length++] = static_cast<char>(c);
        continue;
      }
      characters += tokenise(line.data(), length);
      length = 0;
    }
  }
  characters += tokenise(line.data(), length);
  std::fclose(file);

  const auto plan = replays().find(path);
  if (plan != replays().end()) replay(plan->second, true);
  return std::to_string(characters);
}

}  // namespace nBench
