// The finalization hook's class ID and cast.
#include "platform/qvhub/iDriverFinalizer.h"

namespace nQVDRV120 {

const unsigned long iDriverFinalizer::___classID =
    reinterpret_cast<unsigned long>(&iDriverFinalizer::___classID);

iDriverFinalizer::~iDriverFinalizer() {}

const void* iDriverFinalizer::___CPPKRLCast(const iDriverFinalizer* object,
                                            nQVKOM100::tClassID classID) {
  if (classID == &___classID) return object;
  // Reaching the virtual base reads the object, so a null one stays null.
  const nQVKOM100::tObject* base =
      object ? static_cast<const nQVKOM100::tObject*>(object) : nullptr;
  return nQVKOM100::tObject::___CPPKRLCast(base, classID);
}

}  // namespace nQVDRV120
