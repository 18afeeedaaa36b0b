// One listener with its context, as the stand-in libraries keep them: set
// by the harness or a test, read under a lock, and called outside it so that
// a listener may call into the library or set listeners itself.
#pragma once
#include <mutex>

template <class tListener>
class tListenerSlot {
 public:
  void set(tListener listener, void* context) {
    std::lock_guard<std::mutex> guard(_lock);
    _listener = listener;
    _context = context;
  }
  // The listener as it is now, or null; context receives its context.
  tListener get(void*& context) {
    std::lock_guard<std::mutex> guard(_lock);
    context = _context;
    return _listener;
  }

 private:
  std::mutex _lock;
  tListener _listener = nullptr;
  void* _context = nullptr;
};
