// A test with the component module loaded through the system's loader, as
// the framework loads it, and the platform stand-ins' records at hand.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/framework/hookClasses.h"
#include "host/framework/tModule.h"
#include "host/framework/tPackageWatch.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvkom/tObject.h"
#include "platform/qvosl/qvoslObserver.h"

namespace nQVTest {

using nQVHost::interfaceOf;
using nQVHost::kFinalizerClass;
using nQVHost::kInitializerClass;

class tComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module.load(nQVHost::tModule::defaultPath())) << module.error();
    blocksAfterLoad = nQVOSLObserver::liveBlocks();
  }

  void TearDown() override {
    // Whatever a test made of the module's memory must be back by now.
    EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocksAfterLoad);
    module.unload();
    nQVOSLObserver::refuseAllocation(0);
  }

  static nQVKOM100::tClassImplementation& registration(const char* className) {
    nQVKOM100::tClassImplementation* found = nQVKOM100::tClassImplementation::find(className);
    if (found == nullptr) throw std::runtime_error(std::string("not registered: ") + className);
    return *found;
  }

  // A new object of the class through its registered factory.
  static nQVKOM100::tObject* create(const char* className) {
    int32_t status = 0;
    return registration(className).createInstance(status);
  }

  static void destroy(const char* className, nQVKOM100::tObject* object) {
    int32_t status = 0;
    registration(className).destroyInstance(object, status);
  }

  // An exported function or datum of the module by its link name.
  template <class tPointer>
  tPointer exported(const char* linkName) const {
    void* found = module.find(linkName);
    if (found == nullptr) throw std::runtime_error(std::string("not exported: ") + linkName);
    return reinterpret_cast<tPointer>(found);
  }

  // Keeps the package event log quiet: these tests do not watch it.
  nQVHost::tPackageWatch quietPackage{false};
  nQVHost::tModule module;
  uint32_t blocksAfterLoad = 0;
};

}  // namespace nQVTest
