// The component's hook classes as the framework names them, and how the
// framework reaches an interface of one of their objects. The harness and
// the tests share them.
#pragma once
#include "platform/qvkom/tObject.h"

namespace nQVHost {

const char kInitializerClass[] = "nQV7730::t7730Initializer";
const char kFinalizerClass[] = "nQV7730::t7730Finalizer";

// The object's part for the interface, reached through the object's casts
// as any framework code would; null when it has none.
template <class tInterface>
tInterface* interfaceOf(nQVKOM100::tObject* object) {
  return static_cast<tInterface*>(object->___CPPKRLDynamicCast(&tInterface::___classID));
}

}  // namespace nQVHost
