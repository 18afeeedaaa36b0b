// The object model's base. A bare tObject knows only its own class ID, and
// its class handle stays as the runtime holds it: no registration names it.
#include "platform/qvkom/tObject.h"

namespace nQVKOM100 {

// A class ID is compared by address only; the value repeats the address so
// that a copy of it is told apart by nothing but where it lies.
const unsigned long tObject::___classID = reinterpret_cast<unsigned long>(&tObject::___classID);

tObject::tObject() {}

// The class handle is the runtime's per-object state, not part of the value:
// a copy starts with its own, unbound handle.
tObject::tObject(const tObject& /*other*/) {}

tObject::~tObject() {}

tObject& tObject::operator=(const tObject& /*other*/) { return *this; }

const void* tObject::___CPPKRLDynamicCast(tClassID classID) const {
  return ___CPPKRLCast(this, classID);
}

void* tObject::___CPPKRLDynamicCast(tClassID classID) { return ___CPPKRLCast(this, classID); }

const tClass tObject::getClass(int32_t& status) const { return getTObjectClass(status); }

tObject& tObject::___KOMGetTObject() { return *this; }

tClass& tObject::getTObjectClass(int32_t& /*status*/) const { return _class; }

const void* tObject::___CPPKRLCast(const tObject* object, tClassID classID) {
  return classID == &___classID ? object : nullptr;
}

void* tObject::___CPPKRLCast(tObject* object, tClassID classID) {
  return classID == &___classID ? object : nullptr;
}

const tClass tObject::staticGetClass(int32_t& /*status*/) { return tClass(); }

}  // namespace nQVKOM100
