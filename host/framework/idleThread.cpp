/*
 * Runs a thread whose body returns at once and blocks until it has ended, then gives its handle
 * back.
 */
#include "host/framework/idleThread.h"

#include "platform/win/qvWindows.h"

namespace nQVHost {

namespace {

DWORD WINAPI idle(LPVOID) { return 0; }

}  // namespace

bool runIdleThread() {
  HANDLE thread = CreateThread(nullptr, 0, idle, nullptr, 0, nullptr);
  if (thread == nullptr) return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
}

}  // namespace nQVHost
