#include <gtest/gtest.h>
#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverInitializer.h"

namespace {

using nQVKOM100::tObject;

// Hooks of the test's own, laid out as the component lays out its classes:
// a virtual tObject base shared with the interface.
class tTestInitializer : public virtual tObject, public virtual nQVDRV100::iDriverInitializer {
 public:
  void initialize(nQVDRV100::tDriverProxy&, nQVDIAG100::tStatus2&) override {}
};

class tTestFinalizer : public virtual tObject, public virtual nQVDRV120::iDriverFinalizer {
 public:
  void finalize(nQVDRV100::iDriverControl&, nQVDIAG100::tStatus2&) override {}
};

template <class tInterface, class tHook>
void checkInterfaceCast() {
  tHook hook;
  const tInterface* part = &hook;
  const tObject* base = &hook;
  const unsigned long copyOfID = tInterface::___classID;
  // The interface's own ID gives the interface part itself.
  EXPECT_EQ(static_cast<const void*>(part),
            tInterface::___CPPKRLCast(part, &tInterface::___classID));
  // Other IDs are tObject's to answer: its own gives the tObject part.
  EXPECT_EQ(static_cast<const void*>(base), tInterface::___CPPKRLCast(part, &tObject::___classID));
  EXPECT_EQ(nullptr, tInterface::___CPPKRLCast(part, &copyOfID));
  // A null object gives null for every ID.
  const tInterface* none = nullptr;
  EXPECT_EQ(nullptr, tInterface::___CPPKRLCast(none, &tInterface::___classID));
  EXPECT_EQ(nullptr, tInterface::___CPPKRLCast(none, &tObject::___classID));
  EXPECT_EQ(nullptr, tInterface::___CPPKRLCast(none, &copyOfID));
  EXPECT_EQ(reinterpret_cast<unsigned long>(&tInterface::___classID), tInterface::___classID);
}

TEST(PlatformHookCast, Initializer) {
  checkInterfaceCast<nQVDRV100::iDriverInitializer, tTestInitializer>();
}

TEST(PlatformHookCast, Finalizer) {
  checkInterfaceCast<nQVDRV120::iDriverFinalizer, tTestFinalizer>();
}

TEST(PlatformHookCast, TheTwoInterfaceIDsDiffer) {
  tTestInitializer initializer;
  EXPECT_EQ(nullptr, nQVDRV100::iDriverInitializer::___CPPKRLCast(
                         &initializer, &nQVDRV120::iDriverFinalizer::___classID));
  tTestFinalizer finalizer;
  EXPECT_EQ(nullptr, nQVDRV120::iDriverFinalizer::___CPPKRLCast(
                         &finalizer, &nQVDRV100::iDriverInitializer::___classID));
}

}  // namespace
