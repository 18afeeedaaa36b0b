// The object-model members both hook classes share, written once. Each class
// forwards its own members here with itself and its interface as arguments.
#pragma once
#include <cstdint>
#include <new>
#include "platform/qvkom/tClass.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvkom/tObject.h"
#include "platform/qvosl/qvoslServices.h"

namespace nQV7730 {
namespace nKomGlue {

// The static cast: the object itself for the class's own ID (null included),
// else whatever the interface's cast gives for the interface part.
template <class tClassType, class tInterface>
const void* staticCast(const tClassType* object, nQVKOM100::tClassID classID) {
  if (classID == &tClassType::___classID) return object;
  const tInterface* part = object;  // a null object gives a null part
  return tInterface::___CPPKRLCast(part, classID);
}

// Binds an empty handle to the class's registration, unless the status that
// the runtime left holds an error; a bound handle is given back unchanged.
inline const nQVKOM100::tClass bindClass(const nQVKOM100::tObject& object, int32_t& status,
                                         nQVKOM100::tClassImplementation& registration) {
  nQVKOM100::tClass& handle = object.getTObjectClass(status);
  if (handle.implementation == nullptr && status >= 0) handle.implementation = &registration;
  return handle;
}

template <class tClassType>
nQVKOM100::tObject* createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* storage = _memNewUsingCRT(sizeof(tClassType), 0, &status);
  if (storage == nullptr) return nullptr;
  // The constructors take nothing that can fail; were one to throw, the
  // storage goes back before the failure passes on.
  tClassType* object;
  try {
    object = new (storage) tClassType();
  } catch (...) {
    _memDelete(storage);
    throw;
  }
  return object;  // converted to its tObject part
}

}  // namespace nKomGlue

// One destroyer serves both registrations: it sees only the tObject part.
void destroyInstance(nQVKOM100::tObject* object, int32_t& status);

}  // namespace nQV7730

// Defines the object-model members of a hook class from the helpers above.
// The destructor has nothing to tear down of its own; the interface part and
// the tObject part follow by the language's rules.
// tClassType names a class, which a declaration cannot take in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QV7730_DEFINE_OBJECT_MODEL_MEMBERS(tClassType, tInterface)                               \
  const unsigned long tClassType::___classID =                                                   \
      reinterpret_cast<unsigned long>(&tClassType::___classID);                                  \
  tClassType::tClassType() {}                                                                    \
  tClassType::~tClassType() {}                                                                   \
  const void* tClassType::___CPPKRLCast(const tClassType* object, nQVKOM100::tClassID classID) { \
    return nKomGlue::staticCast<tClassType, tInterface>(object, classID);                        \
  }                                                                                              \
  void* tClassType::___CPPKRLCast(tClassType* object, nQVKOM100::tClassID classID) {             \
    return const_cast<void*>(___CPPKRLCast(static_cast<const tClassType*>(object), classID));    \
  }                                                                                              \
  const void* tClassType::___CPPKRLDynamicCast(nQVKOM100::tClassID classID) const {              \
    return ___CPPKRLCast(this, classID);                                                         \
  }                                                                                              \
  void* tClassType::___CPPKRLDynamicCast(nQVKOM100::tClassID classID) {                          \
    return ___CPPKRLCast(this, classID);                                                         \
  }                                                                                              \
  nQVKOM100::tObject& tClassType::___KOMGetTObject() { return *this; }                           \
  const nQVKOM100::tClass tClassType::getClass(int32_t& status) const {                          \
    return nKomGlue::bindClass(*this, status, classImplementation);                              \
  }                                                                                              \
  const nQVKOM100::tClass tClassType::staticGetClass(int32_t&) {                                 \
    return nQVKOM100::tClass(&classImplementation, 0);                                           \
  }                                                                                              \
  nQVKOM100::tObject* tClassType::createInstance(int32_t& status) {                              \
    return nKomGlue::createInstance<tClassType>(status);                                         \
  }                                                                                              \
  void tClassType::destroyInstance(nQVKOM100::tObject* object, int32_t& status) {                \
    nQV7730::destroyInstance(object, status);                                                    \
  }
// NOLINTEND(bugprone-macro-parentheses)
