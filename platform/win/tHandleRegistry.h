// The handles of one kind this layer has given out and not yet closed, so
// that a closing or waiting call can tell a live handle from any other
// pointer, as Windows does. Shared inside the native Windows layer only.
#pragma once
#include <mutex>
#include <new>
#include <set>

namespace nQVWINInternal {

template <class tObject>
class tHandleRegistry {
 public:
  // False when there was no memory to note it.
  bool add(tObject* object) {
    std::lock_guard<std::mutex> guard(_lock);
    try {
      _open.insert(object);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  // False for a handle that is not open.
  bool remove(tObject* object) {
    std::lock_guard<std::mutex> guard(_lock);
    return _open.erase(object) != 0;
  }
  bool holds(tObject* object) {
    std::lock_guard<std::mutex> guard(_lock);
    return _open.count(object) != 0;
  }

 private:
  std::mutex _lock;
  std::set<tObject*> _open;
};

}  // namespace nQVWINInternal
