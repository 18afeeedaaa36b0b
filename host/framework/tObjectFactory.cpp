/*
 * Makes and destroys objects by looking up the class's registration by name on each call. The
 * caller owns what create returns and hands it back to destroy under the same class name, while
 * the class is still registered.
 */
#include "host/framework/tObjectFactory.h"

#include <string>

#include "platform/qvkom/tClassImplementation.h"

namespace nQVHost {

nQVKOM100::tObject* tObjectFactory::create(const char* className, int32_t& status) {
  nQVKOM100::tClassImplementation* registration = nQVKOM100::tClassImplementation::find(className);
  if (registration == nullptr) {
    _report.error(std::string("no class is registered as ") + className);
    return nullptr;
  }
  nQVKOM100::tObject* object = registration->createInstance(status);
  if (object == nullptr) {
    _report.error(std::string("the factory of ") + className + " made no object (status " +
                  std::to_string(status) + ")");
    return nullptr;
  }
  try {
    _report.note(std::string("created ") + className);
  } catch (...) {
    // The object is the caller's only once it has it.
    int32_t ignored = 0;
    // Uses a status of its own, so the caller's keeps what createInstance left in it.
    registration->destroyInstance(object, ignored);
    throw;
  }
  return object;
}

void tObjectFactory::destroy(const char* className, nQVKOM100::tObject* object, int32_t& status) {
  nQVKOM100::tClassImplementation* registration = nQVKOM100::tClassImplementation::find(className);
  // Returns without a report and leaves status as it was, so a caller can't tell this case from
  // status alone.
  if (registration == nullptr || object == nullptr) return;
  registration->destroyInstance(object, status);
  _report.note(std::string("destroyed ") + className);
}

}  // namespace nQVHost
