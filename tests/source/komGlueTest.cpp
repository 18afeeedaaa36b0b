// The object-model glue that both hook classes are built from, tried with a
// class of the test's own where the hook classes cannot go: a constructor
// that fails.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/qvkom/tObject.h"
#include "platform/qvosl/qvoslObserver.h"
#include "source/komGlue.h"

namespace nQVTest {
namespace {

struct tFailingObject : public virtual nQVKOM100::tObject {
  tFailingObject() { throw std::runtime_error("construction failed"); }
};

TEST(KomGlue, StorageOfAFailedConstructionGoesBackBeforeTheFailurePasses) {
  const uint32_t blocks = nQVOSLObserver::liveBlocks();
  const uint64_t requests = nQVOSLObserver::allocationCount();
  int32_t status = 0;
  EXPECT_THROW(nQV7730::nKomGlue::createInstance<tFailingObject>(status), std::runtime_error);
  EXPECT_EQ(nQVOSLObserver::allocationCount(), requests + 1);  // the storage was taken
  EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocks);             // and given back
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace nQVTest
