// The initialization hook's class ID and cast.
#include "platform/qvhub/iDriverInitializer.h"

namespace nQVDRV100 {

const unsigned long iDriverInitializer::___classID =
    reinterpret_cast<unsigned long>(&iDriverInitializer::___classID);

iDriverInitializer::~iDriverInitializer() {}

const void* iDriverInitializer::___CPPKRLCast(const iDriverInitializer* object,
                                              nQVKOM100::tClassID classID) {
  if (classID == &___classID) return object;
  // Reaching the virtual base reads the object, so a null one stays null.
  const nQVKOM100::tObject* base =
      object ? static_cast<const nQVKOM100::tObject*>(object) : nullptr;
  return nQVKOM100::tObject::___CPPKRLCast(base, classID);
}

}  // namespace nQVDRV100
