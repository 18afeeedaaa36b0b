#include "tools/qvini/fix/signalCleanup.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace nQVIni {
namespace nFix {

namespace {

// The signals whose default ends the program and that it can catch, but
// for the faults (SIGSEGV and the like), after which nothing is sound.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,   SIGALRM, SIGTERM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};
constexpr size_t kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
// A write makes the new file and the backup.
constexpr int kNoteCount = 2;

struct tNote {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};

// Read by the handler: a path is whole before its note is used.
tNote gNotes[kNoteCount];
struct sigaction gBefore[kEndingCount];
bool gCaught[kEndingCount];
struct sigaction gBeforeFileSize;

sigset_t endingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kEndingSignals) sigaddset(&signals, signal);
  return signals;
}

void removeNoted(int signal) {
  for (const tNote& note : gNotes)
    if (note.used) unlink(note.path);
  // Then the end the signal would have given: it comes again once the
  // handler returns, as it is blocked until then.
  struct sigaction ending = {};
  ending.sa_handler = SIG_DFL;
  sigemptyset(&ending.sa_mask);
  sigaction(signal, &ending, nullptr);
  raise(signal);
}

}  // namespace

tSignalCleanup::tSignalCleanup() {
  struct sigaction caught = {};
  caught.sa_handler = removeNoted;
  // One signal's removal is not broken off by another's.
  caught.sa_mask = endingSignals();
  for (size_t index = 0; index < kEndingCount; ++index) {
    gCaught[index] = false;
    if (sigaction(kEndingSignals[index], nullptr, &gBefore[index]) != 0 ||
        gBefore[index].sa_handler == SIG_IGN)
      continue;
    gCaught[index] = sigaction(kEndingSignals[index], &caught, nullptr) == 0;
  }
  struct sigaction ignored = {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  sigaction(SIGXFSZ, &ignored, &gBeforeFileSize);
}

tSignalCleanup::~tSignalCleanup() {
  sigaction(SIGXFSZ, &gBeforeFileSize, nullptr);
  for (size_t index = 0; index < kEndingCount; ++index)
    if (gCaught[index]) sigaction(kEndingSignals[index], &gBefore[index], nullptr);
}

tHeldSignals::tHeldSignals() {
  const sigset_t signals = endingSignals();
  sigprocmask(SIG_BLOCK, &signals, &_before);
}

tHeldSignals::~tHeldSignals() { sigprocmask(SIG_SETMASK, &_before, nullptr); }

int noteMadeFile(const char* path) {
  const size_t length = std::strlen(path);
  if (length >= PATH_MAX) return -1;
  for (int place = 0; place < kNoteCount; ++place) {
    tNote& note = gNotes[place];
    if (note.used) continue;
    std::memcpy(note.path, path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    note.used = 1;
    return place;
  }
  return -1;
}

void forgetMadeFile(int place) {
  if (place >= 0 && place < kNoteCount) gNotes[place].used = 0;
}

}  // namespace nFix
}  // namespace nQVIni
