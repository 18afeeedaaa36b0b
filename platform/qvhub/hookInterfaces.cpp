// The class IDs and casts of the two hook interfaces. Both answer their own
// ID with the interface part and leave every other ID to tObject.
#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverInitializer.h"

namespace {

template <class tInterface>
const void* castHookInterface(const tInterface* object, nQVKOM100::tClassID classID) {
  if (classID == &tInterface::___classID) return object;
  // Reaching the virtual base reads the object, so a null one stays null.
  const nQVKOM100::tObject* base =
      object ? static_cast<const nQVKOM100::tObject*>(object) : nullptr;
  return nQVKOM100::tObject::___CPPKRLCast(base, classID);
}

}  // namespace

namespace nQVDRV100 {

const unsigned long iDriverInitializer::___classID =
    reinterpret_cast<unsigned long>(&iDriverInitializer::___classID);

iDriverInitializer::~iDriverInitializer() {}

const void* iDriverInitializer::___CPPKRLCast(const iDriverInitializer* object,
                                              nQVKOM100::tClassID classID) {
  return castHookInterface(object, classID);
}

}  // namespace nQVDRV100

namespace nQVDRV120 {

const unsigned long iDriverFinalizer::___classID =
    reinterpret_cast<unsigned long>(&iDriverFinalizer::___classID);

iDriverFinalizer::~iDriverFinalizer() {}

const void* iDriverFinalizer::___CPPKRLCast(const iDriverFinalizer* object,
                                            nQVKOM100::tClassID classID) {
  return castHookInterface(object, classID);
}

}  // namespace nQVDRV120
