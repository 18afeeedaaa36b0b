// The floor of a file: the least that a load in this library's design can
// cost. A load must read the file (the bare read), find its write time
// (FindFirstFileA and FindClose), make the heap calls of the document model
// (one record and one text each, a list block grown one slot per append)
// and look at every byte once. The floor does exactly that and nothing
// else: the heap calls are those that the library made for the same file,
// recorded once through the INI heap before the timing and replayed with the
// same sizes in the same order, each block touched, all released.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/benchReaders.h"
#include "ini/internal/iniHeapSeam.h"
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

void replay(const tReplay& plan) {
  static std::vector<void*> blocks;
  blocks.assign(plan.blocks + 1, nullptr);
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
  if (plan != replays().end()) replay(plan->second);
  return std::to_string(lineFeeds + lineEnds);
}

}  // namespace nBench
