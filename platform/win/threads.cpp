// CreateThread: a real thread that brings the loaded modules their thread
// notifications around the start routine, as Windows does.
#include <pthread.h>
#include <limits.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include "platform/win/qvwinInternal.h"

namespace {

// Shared by the handle and the running thread; whichever lets go last
// frees it, so a handle may be closed before the thread ends.
struct tThread {
  LPTHREAD_START_ROUTINE start;
  LPVOID parameter;
  std::mutex lock;
  std::condition_variable ended;
  bool finished = false;
  DWORD exitCode = 0;
  int holders = 2;
};

struct tThreads {
  std::mutex lock;
  std::set<tThread*> handles;
  std::atomic<DWORD> nextId{1};
};

tThreads& threads() {
  static tThreads* state = new tThreads;
  return *state;
}

void release(tThread* thread) {
  bool last;
  {
    std::lock_guard<std::mutex> guard(thread->lock);
    last = --thread->holders == 0;
  }
  if (last) delete thread;
}

void* runThread(void* argument) {
  tThread* thread = static_cast<tThread*>(argument);
  nQVWINInternal::notifyThreadAttach();
  const DWORD exitCode = thread->start(thread->parameter);
  nQVWINInternal::notifyThreadDetach();
  {
    std::lock_guard<std::mutex> guard(thread->lock);
    thread->exitCode = exitCode;
    thread->finished = true;
  }
  thread->ended.notify_all();
  release(thread);
  return nullptr;
}

// Only CloseHandle drops the handle's hold on the thread object; closing a
// handle that another thread still waits on is the caller's error, as on
// Windows.
bool isThreadHandle(tThread* thread) {
  std::lock_guard<std::mutex> guard(threads().lock);
  return threads().handles.count(thread) != 0;
}

}  // namespace

extern "C" HANDLE CreateThread(void* /*attributes*/, size_t stackSize, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD /*flags*/, DWORD* threadId) {
  if (!start) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidParameter);
    return nullptr;
  }
  tThread* thread = new tThread;
  thread->start = start;
  thread->parameter = parameter;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) {
    const size_t smallest = static_cast<size_t>(PTHREAD_STACK_MIN);
    pthread_attr_setstacksize(&attributes, stackSize < smallest ? smallest : stackSize);
  }
  {
    // Listed before it starts, so a wait never misses it.
    std::lock_guard<std::mutex> guard(threads().lock);
    threads().handles.insert(thread);
  }
  pthread_t id;
  const int failed = pthread_create(&id, &attributes, runThread, thread);
  pthread_attr_destroy(&attributes);
  if (failed) {
    {
      std::lock_guard<std::mutex> guard(threads().lock);
      threads().handles.erase(thread);
    }
    delete thread;
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidParameter);
    return nullptr;
  }
  if (threadId) *threadId = threads().nextId++;
  return thread;
}

extern "C" DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  tThread* thread = static_cast<tThread*>(handle);
  if (!isThreadHandle(thread)) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidHandle);
    return WAIT_FAILED;
  }
  std::unique_lock<std::mutex> guard(thread->lock);
  if (milliseconds == INFINITE) {
    thread->ended.wait(guard, [thread] { return thread->finished; });
    return WAIT_OBJECT_0;
  }
  const bool finished = thread->ended.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                               [thread] { return thread->finished; });
  return finished ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

extern "C" BOOL CloseHandle(HANDLE handle) {
  tThread* thread = static_cast<tThread*>(handle);
  {
    std::lock_guard<std::mutex> guard(threads().lock);
    if (threads().handles.erase(thread) == 0) {
      nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidHandle);
      return FALSE;
    }
  }
  release(thread);
  return TRUE;
}
