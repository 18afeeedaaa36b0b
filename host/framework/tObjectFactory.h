// Objects of the classes a module registers, made and destroyed by class
// name through the object-model runtime, as the framework makes them.
#pragma once
#include <cstdint>

#include "host/output/tReport.h"
#include "platform/qvkom/tObject.h"

namespace nQVHost {

class tObjectFactory {
 public:
  explicit tObjectFactory(tReport& report) : _report(report) {}

  // A new object of the registered class, or null (reported).
  nQVKOM100::tObject* create(const char* className, int32_t& status);
  // Destroys an object made by create of the same class.
  void destroy(const char* className, nQVKOM100::tObject* object, int32_t& status);

 private:
  tReport& _report;
};

}  // namespace nQVHost
