// The files a write makes and has not renamed yet, removed when a signal
// ends the program first: the handler removes them, then the program ends
// by that signal as it would have. What a kill -9 leaves, a later run
// removes (fixedFilePosix.cpp).
#pragma once
#include <csignal>

namespace nQVIni {
namespace nFix {

// While it lives, each signal that would end the program removes the noted
// files first (one that is ignored stays ignored), and SIGXFSZ is ignored,
// so that a write past the limit of a file's size fails with EFBIG and is
// said as an error.
class tSignalCleanup {
 public:
  tSignalCleanup();
  ~tSignalCleanup();
  tSignalCleanup(const tSignalCleanup&) = delete;
  tSignalCleanup& operator=(const tSignalCleanup&) = delete;
};

// While it lives, those signals wait: between making a file and noting it.
class tHeldSignals {
 public:
  tHeldSignals();
  ~tHeldSignals();
  tHeldSignals(const tHeldSignals&) = delete;
  tHeldSignals& operator=(const tHeldSignals&) = delete;

 private:
  sigset_t _before;
};

// Notes `path` for removal by a signal: its place in the notes, or -1 when
// there is no room for it (the path is too long, or too many are noted).
int noteMadeFile(const char* path);
// The file at `place` is renamed or removed: a signal leaves it.
void forgetMadeFile(int place);

}  // namespace nFix
}  // namespace nQVIni
