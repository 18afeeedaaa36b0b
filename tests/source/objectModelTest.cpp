// The hook classes as object-model classes: casts, class queries, factory,
// destroyer and the module memory behind them. Both classes are built the
// same way, so every test runs for each.
#include <gtest/gtest.h>

#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvosl/qvoslObserver.h"
#include "platform/qvosl/qvoslServices.h"
#include "tests/support/tComponentTest.h"

namespace nQVTest {
namespace {

using nQVKOM100::tClassID;
using nQVKOM100::tObject;

// The exports are found by name, so the compiler can't check these three signatures against the
// functions behind them. Each has to match the mangled name its table row uses, parameter for
// parameter.
typedef const void* (*tStaticCast)(const void* object, tClassID classID);
typedef void* (*tMutableStaticCast)(void* object, tClassID classID);
typedef const nQVKOM100::tClass (*tStaticGetClass)(int32_t& status);

// One row holds all that differs between the two classes. The tests read it through GetParam(), so
// every field of a row must speak of the same class, apart from the two "other" fields, which name
// its counterpart.
struct tHookClass {
  const char* name;
  const char* classIDExport;
  const char* staticCastExport;
  const char* mutableStaticCastExport;
  const char* staticGetClassExport;
  // Taken from the interface class directly, whereas the class's own ID is reached through an
  // export name.
  tClassID interfaceID;
  // What the interface's own cast gives for the object's interface part.
  const void* (*interfaceCast)(tObject* object, tClassID classID);
  // The other of the two classes.
  const char* otherName;
  const char* otherClassIDExport;
};

// The dynamic cast returns void*, and turning that back into an interface pointer is only right
// when it already points at the interface part. That is why the object is first asked for the
// interface's own ID and not simply cast from tObject. The result serves as the expected value in
// CastsReachEveryPartOfTheObject.
const void* initializerInterfaceCast(tObject* object, tClassID classID) {
  auto* part = static_cast<nQVDRV100::iDriverInitializer*>(
      object->___CPPKRLDynamicCast(&nQVDRV100::iDriverInitializer::___classID));
  return nQVDRV100::iDriverInitializer::___CPPKRLCast(part, classID);
}

const void* finalizerInterfaceCast(tObject* object, tClassID classID) {
  auto* part = static_cast<nQVDRV120::iDriverFinalizer*>(
      object->___CPPKRLDynamicCast(&nQVDRV120::iDriverFinalizer::___classID));
  return nQVDRV120::iDriverFinalizer::___CPPKRLCast(part, classID);
}

// In the mangled names, PKS0_ marks the cast that takes a const object and PS0_ the one that takes
// a mutable object. Swapping them would still compile, because both are plain strings here. The
// order of the rows matters too: hookClassName names the tests by index.
const tHookClass kHookClasses[] = {
    {kInitializerClass, nQVHost::nExport::kInitializerClassID,
     "_ZN7nQV773016t7730Initializer13___CPPKRLCastEPKS0_PKm",
     "_ZN7nQV773016t7730Initializer13___CPPKRLCastEPS0_PKm",
     "_ZN7nQV773016t7730Initializer14staticGetClassERi", &nQVDRV100::iDriverInitializer::___classID,
     initializerInterfaceCast, kFinalizerClass, nQVHost::nExport::kFinalizerClassID},
    {kFinalizerClass, nQVHost::nExport::kFinalizerClassID,
     "_ZN7nQV773014t7730Finalizer13___CPPKRLCastEPKS0_PKm",
     "_ZN7nQV773014t7730Finalizer13___CPPKRLCastEPS0_PKm",
     "_ZN7nQV773014t7730Finalizer14staticGetClassERi", &nQVDRV120::iDriverFinalizer::___classID,
     finalizerInterfaceCast, kInitializerClass, nQVHost::nExport::kInitializerClassID},
};

// Turns the export names of the current row into usable pointers. A class ID is used as an
// address, so the accessors return the pointer itself and tests dereference it only to look at the
// value.
class tObjectModelTest : public tComponentTest, public ::testing::WithParamInterface<tHookClass> {
 protected:
  tClassID classID() const { return exported<tClassID>(GetParam().classIDExport); }
  tClassID otherClassID() const { return exported<tClassID>(GetParam().otherClassIDExport); }
  tStaticCast staticCast() const { return exported<tStaticCast>(GetParam().staticCastExport); }
};

TEST_P(tObjectModelTest, ClassIDIsItsOwnAddress) {
  // The value stored in an ID is the address where it is stored, which makes it unique within the
  // process. The comparison relies on unsigned long being as wide as a pointer.
  EXPECT_EQ(*classID(), reinterpret_cast<unsigned long>(classID()));
}

TEST_P(tObjectModelTest, CastsReachEveryPartOfTheObject) {
  tObject* object = create(GetParam().name);
  ASSERT_NE(object, nullptr);

  // The own ID gives the complete object; cast from there, tObject's ID gives
  // back the part the factory gave.
  void* complete = object->___CPPKRLDynamicCast(classID());
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(staticCast()(complete, &tObject::___classID), object);
  // The const overload has to find the same address as the mutable one. Without the static_cast,
  // overload resolution would choose the mutable one again.
  EXPECT_EQ(static_cast<const tObject*>(object)->___CPPKRLDynamicCast(classID()), complete);
  EXPECT_EQ(exported<tMutableStaticCast>(GetParam().mutableStaticCastExport)(complete, classID()),
            complete);

  // The interface's ID gives what the interface's own cast gives.
  const void* viaInterface = object->___CPPKRLDynamicCast(GetParam().interfaceID);
  ASSERT_NE(viaInterface, nullptr);
  EXPECT_EQ(viaInterface, GetParam().interfaceCast(object, GetParam().interfaceID));
  // Asking for tObject's ID from the tObject part must lead back to the same address, not to the
  // complete object, which may start elsewhere.
  EXPECT_EQ(object->___CPPKRLDynamicCast(&tObject::___classID), object);

  EXPECT_EQ(&object->___KOMGetTObject(), object);
  destroy(GetParam().name, object);
}

TEST_P(tObjectModelTest, ForeignIDsGoToTheInterface) {
  tObject* object = create(GetParam().name);
  ASSERT_NE(object, nullptr);
  // A copy of the ID has the same value at another address: not the ID.
  const unsigned long copy = *classID();
  EXPECT_EQ(object->___CPPKRLDynamicCast(&copy), nullptr);
  // The other class's ID is a genuine one, but this object has no such part, so the answer is null
  // and not a wrongly typed pointer.
  EXPECT_EQ(object->___CPPKRLDynamicCast(otherClassID()), nullptr);
  destroy(GetParam().name, object);
}

// Null has to stay null for each kind of ID: the class's own, its interface's, the base's and an
// unrelated one. A cast that added a part's offset without looking at the pointer first would turn
// null into a small non-null address.
TEST_P(tObjectModelTest, StaticCastOfNull) {
  EXPECT_EQ(staticCast()(nullptr, classID()), nullptr);
  EXPECT_EQ(staticCast()(nullptr, GetParam().interfaceID), nullptr);
  EXPECT_EQ(staticCast()(nullptr, &tObject::___classID), nullptr);
  EXPECT_EQ(staticCast()(nullptr, otherClassID()), nullptr);
}

TEST_P(tObjectModelTest, GetClassBindsAnEmptyHandleOnlyWithoutError) {
  tObject* object = create(GetParam().name);
  ASSERT_NE(object, nullptr);
  nQVKOM100::tClassImplementation* expected = &registration(GetParam().name);

  // With an error already in the status, getClass returns an empty handle and leaves the code as
  // it found it.
  int32_t status = -3;
  EXPECT_EQ(object->getClass(status).implementation, nullptr);
  EXPECT_EQ(status, -3);
  // A separate status keeps the -3 out of this call. It reads the handle stored in the object,
  // which shows that the refused getClass bound nothing behind the caller's back.
  int32_t probe = 0;
  EXPECT_EQ(object->getTObjectClass(probe).implementation, nullptr);

  status = 0;
  const nQVKOM100::tClass bound = object->getClass(status);
  EXPECT_EQ(bound.implementation, expected);
  EXPECT_EQ(status, 0);
  // The stored handle is now filled, so getClass keeps the binding in the object and doesn't just
  // return it.
  EXPECT_EQ(object->getTObjectClass(probe).implementation, expected);

  // A bound handle is given back as it is, even with an error.
  status = -3;
  EXPECT_EQ(object->getClass(status).implementation, expected);
  destroy(GetParam().name, object);
}

TEST_P(tObjectModelTest, GetClassKeepsAHandleBoundElsewhere) {
  tObject* object = create(GetParam().name);
  ASSERT_NE(object, nullptr);
  int32_t status = 0;
  nQVKOM100::tClassImplementation* other = &registration(GetParam().otherName);
  // getTObjectClass gives a reference to the object's own handle, so the assignment plants a
  // foreign binding there. The 77 is a marker: a handle made afresh, like the one staticGetClass
  // returns, would carry word 0 and this class's implementation.
  object->getTObjectClass(status) = nQVKOM100::tClass(other, 77);
  const nQVKOM100::tClass handle = object->getClass(status);
  EXPECT_EQ(handle.implementation, other);
  EXPECT_EQ(handle.word, 77u);
  destroy(GetParam().name, object);
}

TEST_P(tObjectModelTest, StaticGetClassIgnoresTheStatus) {
  // Success, a positive and a negative code all give the same handle, and each code comes back
  // unchanged. This is unlike the member getClass, which binds nothing when an error is set.
  for (int32_t code : {0, 5, -1}) {
    int32_t status = code;
    const nQVKOM100::tClass handle =
        exported<tStaticGetClass>(GetParam().staticGetClassExport)(status);
    EXPECT_EQ(handle.implementation, &registration(GetParam().name));
    EXPECT_EQ(handle.word, 0u);
    EXPECT_EQ(status, code);
  }
}

TEST_P(tObjectModelTest, FactoryWithAnErrorAllocatesNothing) {
  // Requests are counted here, not live blocks: a block taken and given back at once would leave
  // the live count unchanged and go unnoticed.
  const uint64_t before = nQVOSLObserver::allocationCount();
  int32_t status = -1;
  EXPECT_EQ(registration(GetParam().name).createInstance(status), nullptr);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(nQVOSLObserver::allocationCount(), before);
}

TEST_P(tObjectModelTest, FactoryReportsRefusedMemory) {
  // Refusals count from the next request, so 1 hits the factory's first one.
  nQVOSLObserver::refuseAllocation(1);
  int32_t status = 0;
  EXPECT_EQ(registration(GetParam().name).createInstance(status), nullptr);
  EXPECT_EQ(status, kOslErrOutOfMemory);
}

TEST_P(tObjectModelTest, ObjectsLiveInModuleMemory) {
  const uint32_t before = nQVOSLObserver::liveBlocks();
  tObject* object = create(GetParam().name);
  ASSERT_NE(object, nullptr);
  // One object costs exactly one block, so the object makes no further lasting allocation of its
  // own from this memory.
  EXPECT_EQ(nQVOSLObserver::liveBlocks(), before + 1);
  destroy(GetParam().name, object);
  EXPECT_EQ(nQVOSLObserver::liveBlocks(), before);
}

TEST_P(tObjectModelTest, DestroyerHonoursTheStatus) {
  tObject* object = create(GetParam().name);
  ASSERT_NE(object, nullptr);
  const uint32_t alive = nQVOSLObserver::liveBlocks();

  int32_t status = -2;
  // The status goes in with an error, so the destroyer must leave the object alone. The block
  // count and the call on the object below confirm it, and the object still has to be destroyed at
  // the end.
  registration(GetParam().name).destroyInstance(object, status);
  EXPECT_EQ(nQVOSLObserver::liveBlocks(), alive);
  EXPECT_EQ(&object->___KOMGetTObject(), object);  // still a working object
  EXPECT_EQ(status, -2);

  // A null object is accepted with and without an error, and the status is not touched either way.
  for (int32_t code : {0, -2}) {
    status = code;
    registration(GetParam().name).destroyInstance(nullptr, status);
    EXPECT_EQ(status, code);
  }
  EXPECT_EQ(nQVOSLObserver::liveBlocks(), alive);
  destroy(GetParam().name, object);
}

// Relies on the initializer being row 0 of kHookClasses. A third row would also be called
// "Finalizer", and gtest rejects duplicate parameter names.
std::string hookClassName(const ::testing::TestParamInfo<tHookClass>& info) {
  return info.index == 0 ? "Initializer" : "Finalizer";
}

INSTANTIATE_TEST_SUITE_P(HookClasses, tObjectModelTest, ::testing::ValuesIn(kHookClasses),
                         hookClassName);

}  // namespace
}  // namespace nQVTest
