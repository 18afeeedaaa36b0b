// What a fix's work answers: nothing wrong, or a fault and its text. The
// tool prints the text as `FILE: error: TEXT` and exits 1; whatever the
// fault, the user's file is as it was.
#pragma once
#include <new>
#include <string>

namespace nQVIni {
namespace nFix {

enum class tFault {
  kNone,
  kOutOfMemory,
  kNotFound,           // the path names nothing
  kNotRegular,         // a folder, FIFO, device or socket
  kReadOnly,           // the file may not be written (no write permission)
  kHardLinks,          // a rename would part the file from its other names
  kChanged,            // the file is not the one that was read any more
  kFolderNotWritable,  // no file can be made beside it
  kReadFailed,
  kWriteFailed,  // writing, flushing or renaming the new file failed
  kBadBackup,    // the backup's name is the file's own
  kBadEdit,      // an edit reaches outside the bytes, or a fix's edits overlap
  kRuleBroken,   // a pass changed what its rule keeps
  kNoProgress,   // fixes were proposed but changed no byte
  kUnsettled,    // the passes did not end within their bound
};

struct tFixStatus {
  tFault fault = tFault::kNone;
  std::string message;  // empty for kNone

  bool failed() const { return fault != tFault::kNone; }
};

// Says when memory runs out: no allocation for the text itself.
tFixStatus outOfMemory() noexcept;

// The status of `work`, or outOfMemory() when it runs out of memory: the
// face of each part that works on a file.
template <class tWork>
tFixStatus withMemory(tWork&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

}  // namespace nFix
}  // namespace nQVIni
