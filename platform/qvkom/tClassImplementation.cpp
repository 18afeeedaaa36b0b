// Class registrations, kept in the order they were made. The listener is
// told under the registry's lock so that it sees registrations and their
// removal in the order they happen; the lock is recursive so that it may
// look the registry up itself.
#include "platform/qvkom/tClassImplementation.h"
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>
#include "platform/qvkom/qvkomObserver.h"

namespace {

struct tRegistry {
  std::recursive_mutex lock;
  std::vector<nQVKOM100::tClassImplementation*> registrations;
  nQVKOMObserver::tRegistrationListener listener = nullptr;
  void* context = nullptr;
};

// Never destroyed: modules remove their registrations from their exit
// handlers, which may run after this library's own.
tRegistry& registry() {
  static tRegistry* const state = new tRegistry;
  return *state;
}

char* copyName(const std::string& name) {
  char* copy = static_cast<char*>(std::malloc(name.size() + 1));
  if (copy) std::memcpy(copy, name.c_str(), name.size() + 1);
  return copy;
}

}  // namespace

void nQVKOMObserver::setRegistrationListener(tRegistrationListener listener, void* context) {
  std::lock_guard<std::recursive_mutex> guard(registry().lock);
  registry().listener = listener;
  registry().context = context;
}

uint32_t nQVKOMObserver::registrationCount() {
  std::lock_guard<std::recursive_mutex> guard(registry().lock);
  return static_cast<uint32_t>(registry().registrations.size());
}

namespace nQVKOM100 {

tClassImplementation::tClassImplementation(const std::string& name, tFactory factory,
                                           tDestroyer destroyer, tClassID classID)
    : _name(copyName(name)), _factory(factory), _destroyer(destroyer), _classID(classID) {
  std::lock_guard<std::recursive_mutex> guard(registry().lock);
  // The component gets no word of a failed registration; short of memory
  // the class is simply not found, and nothing throws into the component.
  try {
    registry().registrations.push_back(this);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (registry().listener) registry().listener(registry().context, getName(), true);
}

tClassImplementation::~tClassImplementation() {
  {
    std::lock_guard<std::recursive_mutex> guard(registry().lock);
    std::vector<tClassImplementation*>& all = registry().registrations;
    for (auto it = all.begin(); it != all.end(); ++it) {
      if (*it == this) {
        all.erase(it);
        if (registry().listener) registry().listener(registry().context, getName(), false);
        break;
      }
    }
  }
  std::free(_name);
}

tClassImplementation* tClassImplementation::find(const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(registry().lock);
  // The newest registration of a name wins, so a module loaded again is
  // found even if an older registration of the name is still held.
  std::vector<tClassImplementation*>& all = registry().registrations;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (std::strcmp((*it)->getName(), name) == 0) return *it;
  }
  return nullptr;
}

const char* tClassImplementation::getName() const { return _name ? _name : ""; }

tClassID tClassImplementation::getClassID() const { return _classID; }

// Both pass the status straight to the class's own functions: deciding what
// a negative code means is the class's business, and the harness watches it.
tObject* tClassImplementation::createInstance(int32_t& status) const {
  return _factory ? _factory(status) : nullptr;
}

void tClassImplementation::destroyInstance(tObject* object, int32_t& status) const {
  if (_destroyer) _destroyer(object, status);
}

}  // namespace nQVKOM100
