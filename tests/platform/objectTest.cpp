/*
 * Checks how tObject answers casts and how it keeps its class handle. A class ID is recognised by
 * its address and not by its value, so a copy of the ID must be turned down. The handle starts
 * empty and is bound by writing through getTObjectClass, after which getClass reports what was
 * written.
 */
#include <gtest/gtest.h>
#include "platform/qvkom/tObject.h"

namespace {

using nQVKOM100::tClass;
using nQVKOM100::tClassImplementation;
using nQVKOM100::tObject;

TEST(PlatformObject, ClassIDHoldsItsOwnAddress) {
  EXPECT_EQ(reinterpret_cast<unsigned long>(&tObject::___classID), tObject::___classID);
}

TEST(PlatformObject, CastsAnswerOnlyTheirOwnID) {
  tObject object;
  const tObject& constObject = object;
  // Same value, other address: not the class's ID.
  const unsigned long copyOfID = tObject::___classID;
  // The static and the member cast are each tried on a const and a non-const object, and all must
  // return the same address.
  EXPECT_EQ(&object, tObject::___CPPKRLCast(&object, &tObject::___classID));
  EXPECT_EQ(&object, tObject::___CPPKRLCast(&constObject, &tObject::___classID));
  EXPECT_EQ(&object, object.___CPPKRLDynamicCast(&tObject::___classID));
  EXPECT_EQ(&object, constObject.___CPPKRLDynamicCast(&tObject::___classID));
  EXPECT_EQ(nullptr, tObject::___CPPKRLCast(&object, &copyOfID));
  EXPECT_EQ(nullptr, object.___CPPKRLDynamicCast(&copyOfID));
  EXPECT_EQ(nullptr, constObject.___CPPKRLDynamicCast(&copyOfID));
  // A null object gives null even when the ID is the right one.
  EXPECT_EQ(nullptr, tObject::___CPPKRLCast(static_cast<tObject*>(nullptr), &tObject::___classID));
  EXPECT_EQ(nullptr, tObject::___CPPKRLCast(static_cast<const tObject*>(nullptr), &copyOfID));
  EXPECT_EQ(&object, &object.___KOMGetTObject());
}

TEST(PlatformObject, ClassHandleStaysUnboundUntilWritten) {
  tObject object;
  int32_t status = 0;
  EXPECT_TRUE(object.getClass(status).isEmpty());
  EXPECT_TRUE(tObject::staticGetClass(status).isEmpty());

  // getTObjectClass gives the runtime's own handle, which a class binds.
  tClassImplementation* const registration = reinterpret_cast<tClassImplementation*>(&status);
  // The registration is only an address to compare with and is never followed. Both writes must
  // land in the object itself, not in a returned copy.
  object.getTObjectClass(status).implementation = registration;
  object.getTObjectClass(status).word = 7;
  // Starting from an error shows that the getters still answer under it and leave the code alone.
  int32_t failed = -1;
  const tClass bound = object.getClass(failed);
  EXPECT_EQ(registration, bound.implementation);
  EXPECT_EQ(7u, bound.word);
  EXPECT_EQ(registration, object.getTObjectClass(failed).implementation);
  EXPECT_EQ(-1, failed);
  EXPECT_EQ(0, status);

  // A copy is a new object with a handle of its own.
  tObject copy(object);
  EXPECT_TRUE(copy.getClass(status).isEmpty());
  // The source is still bound here, so an assignment that carried the handle over would show.
  copy = object;
  EXPECT_TRUE(copy.getClass(status).isEmpty());
}

}  // namespace
