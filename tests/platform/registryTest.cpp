/*
 * Checks the registry that tClassImplementation objects form: constructing one registers a class
 * name with its create and destroy functions, and destroying it removes the entry. The tests look
 * classes up by name and create objects through what they find. Two global lists record the
 * evidence: gCalls what the registered functions were asked, gRegistrations what the listener was
 * told.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "platform/qvkom/qvkomObserver.h"
#include "platform/qvkom/tClassImplementation.h"

namespace {

using nQVKOM100::tClassImplementation;
using nQVKOM100::tObject;

// The registrations keep the addresses of these IDs, so they must outlive them, as objects at
// namespace scope do.
const unsigned long kFirstID = 1;
const unsigned long kSecondID = 2;

// What the registered functions were asked, in order.
std::vector<std::string> gCalls;

tObject* makeObject(int32_t& status) {
  // Recorded before the status is changed, so the list shows the code that came in.
  gCalls.push_back("create " + std::to_string(status));
  if (status < 0) return nullptr;
  status = 4;  // the factory's word on the status is passed back unchanged
  return new tObject;
}

void dropObject(tObject* object, int32_t& status) {
  gCalls.push_back("destroy " + std::to_string(status));
  // Deleting null does nothing, so the call with a null object below is harmless.
  delete object;
}

std::vector<std::pair<std::string, bool>> gRegistrations;

void onRegistration(void* context, const char* name, bool registered) {
  // The name is copied into a string, so the entry can still be compared after the registration is
  // gone.
  static_cast<std::vector<std::pair<std::string, bool>>*>(context)->emplace_back(name, registered);
}

class tPlatformRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    gRegistrations.clear();
    nQVKOMObserver::setRegistrationListener(onRegistration, &gRegistrations);
  }
  void TearDown() override { nQVKOMObserver::setRegistrationListener(nullptr, nullptr); }
};

TEST_F(tPlatformRegistryTest, FindsByNameAFreshCopyOfTheName) {
  // Other classes may already be registered in this process, so the counts are taken relative to
  // this one.
  const uint32_t before = nQVKOMObserver::registrationCount();
  {
    std::string name = "nTest::tFirst";
    tClassImplementation first(name, makeObject, dropObject, &kFirstID);
    // The registration keeps its own copy of the name.
    name.assign("nTest::tChanged");
    // The temporary string is gone at the end of this statement, yet the lookup below must still
    // find the name.
    tClassImplementation second(std::string("nTest::tSecond"), makeObject, dropObject, &kSecondID);

    EXPECT_EQ(&first, tClassImplementation::find("nTest::tFirst"));
    EXPECT_EQ(&second, tClassImplementation::find("nTest::tSecond"));
    EXPECT_EQ(nullptr, tClassImplementation::find("nTest::tChanged"));
    // Names are matched by exact case: "tfirst" is not "tFirst".
    EXPECT_EQ(nullptr, tClassImplementation::find("nTest::tfirst"));
    EXPECT_EQ(nullptr, tClassImplementation::find(nullptr));
    EXPECT_STREQ("nTest::tFirst", first.getName());
    EXPECT_EQ(&kFirstID, first.getClassID());
    EXPECT_EQ(before + 2, nQVKOMObserver::registrationCount());
  }
  // Leaving the block destroyed both registrations, which must take their names out of the
  // registry.
  EXPECT_EQ(nullptr, tClassImplementation::find("nTest::tFirst"));
  EXPECT_EQ(nullptr, tClassImplementation::find("nTest::tSecond"));
  EXPECT_EQ(before, nQVKOMObserver::registrationCount());
}

TEST_F(tPlatformRegistryTest, ListenerSeesRegistrationsAndRemovalsInOrder) {
  auto first =
      std::make_unique<tClassImplementation>("nTest::tFirst", makeObject, dropObject, &kFirstID);
  auto second =
      std::make_unique<tClassImplementation>("nTest::tSecond", makeObject, dropObject, &kSecondID);
  // Reset by hand, second before first, so that the order of the removals is certain and differs
  // from that of the registrations.
  second.reset();
  first.reset();
  const std::vector<std::pair<std::string, bool>> expected = {{"nTest::tFirst", true},
                                                              {"nTest::tSecond", true},
                                                              {"nTest::tSecond", false},
                                                              {"nTest::tFirst", false}};
  EXPECT_EQ(expected, gRegistrations);
}

TEST_F(tPlatformRegistryTest, CreatesAndDestroysThroughTheRegisteredFunctions) {
  tClassImplementation registration("nTest::tFirst", makeObject, dropObject, &kFirstID);
  const tClassImplementation* found = tClassImplementation::find("nTest::tFirst");
  ASSERT_NE(nullptr, found);

  int32_t status = 0;
  tObject* object = found->createInstance(status);
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(4, status);
  // The status still holds the 4 from the factory, which is why the list below has "destroy 4".
  found->destroyInstance(object, status);

  // The status goes through as it is; the class's functions judge it.
  int32_t failed = -1;
  // Even under an error both functions are called: the registry neither skips them nor changes the
  // -1.
  EXPECT_EQ(nullptr, found->createInstance(failed));
  found->destroyInstance(nullptr, failed);
  const std::vector<std::string> expected = {"create 0", "destroy 4", "create -1", "destroy -1"};
  EXPECT_EQ(expected, gCalls);
}

TEST_F(tPlatformRegistryTest, NewestRegistrationOfANameIsFound) {
  tClassImplementation older("nTest::tSame", makeObject, dropObject, &kFirstID);
  {
    // The newer registration hides the older one of the same name without replacing it, so the
    // older is found again once the newer is destroyed.
    tClassImplementation newer("nTest::tSame", makeObject, dropObject, &kSecondID);
    EXPECT_EQ(&newer, tClassImplementation::find("nTest::tSame"));
  }
  EXPECT_EQ(&older, tClassImplementation::find("nTest::tSame"));
}

}  // namespace
