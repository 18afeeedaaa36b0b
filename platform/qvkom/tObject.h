// The object model's base. Its six virtual operations, in slot order, are
// the two dynamic casts, getClass, ___KOMGetTObject, the destructor and
// operator=; classes of the model override the first five.
#pragma once
#include <cstdint>
#include "platform/qvkom/qvkomApi.h"
#include "platform/qvkom/tClass.h"

namespace nQVKOM100 {

// A class ID is the address of a class's ___classID; only addresses compare.
typedef const unsigned long* tClassID;

class QVKOM_API tObject {
 public:
  static const unsigned long ___classID;

  tObject();
  tObject(const tObject& other);

  virtual const void* ___CPPKRLDynamicCast(tClassID classID) const;
  virtual void* ___CPPKRLDynamicCast(tClassID classID);
  virtual const tClass getClass(int32_t& status) const;
  virtual tObject& ___KOMGetTObject();
  virtual ~tObject();
  virtual tObject& operator=(const tObject& other);

  // The class handle the runtime keeps for this object; callers may bind it.
  // With a negative status the handle is given as it is.
  tClass& getTObjectClass(int32_t& status) const;

  static const void* ___CPPKRLCast(const tObject* object, tClassID classID);
  static void* ___CPPKRLCast(tObject* object, tClassID classID);
  static const tClass staticGetClass(int32_t& status);

 private:
  mutable tClass _class;
};

}  // namespace nQVKOM100
