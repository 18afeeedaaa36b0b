// CreateThread: a real thread that brings the loaded modules their thread
// notifications around the start routine, as Windows does.
#include <pthread.h>
#include <limits.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include "platform/win/qvwinInternal.h"
#include "platform/win/tHandleRegistry.h"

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

std::atomic<DWORD> gNextThreadId{1};

// Never destroyed: threads may end while the process exits.
nQVWINInternal::tHandleRegistry<tThread>& threadHandles() {
  static auto* const state = new nQVWINInternal::tHandleRegistry<tThread>;
  return *state;
}

void release(tThread* thread) {
  bool wasLast;
  {
    std::lock_guard<std::mutex> guard(thread->lock);
    wasLast = --thread->holders == 0;
  }
  if (wasLast) delete thread;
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
bool isThreadHandle(tThread* thread) { return threadHandles().holds(thread); }

}  // namespace

extern "C" HANDLE CreateThread(void* /*attributes*/, size_t stackSize, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD /*flags*/, DWORD* threadId) {
  if (!start) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidParameter);
    return nullptr;
  }
  tThread* thread = new (std::nothrow) tThread;
  if (!thread) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorNotEnoughMemory);
    return nullptr;
  }
  thread->start = start;
  thread->parameter = parameter;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) {
    const size_t smallest = static_cast<size_t>(PTHREAD_STACK_MIN);
    pthread_attr_setstacksize(&attributes, stackSize < smallest ? smallest : stackSize);
  }
  pthread_t id;
  // Listed before it starts, so a wait never misses it.
  const bool listed = threadHandles().add(thread);
  const bool failed = !listed || pthread_create(&id, &attributes, runThread, thread) != 0;
  pthread_attr_destroy(&attributes);
  if (failed) {
    if (listed) threadHandles().remove(thread);
    delete thread;
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidParameter);
    return nullptr;
  }
  if (threadId) *threadId = gNextThreadId++;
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
  if (!threadHandles().remove(thread)) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidHandle);
    return FALSE;
  }
  release(thread);
  return TRUE;
}
