// The harness's JSON lines when its own heap refuses a request: each line
// is either written whole or given up with std::bad_alloc, and nothing
// asks for memory while it is destroyed (there a refusal would end the
// process).
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>

#include "host/output/tReport.h"
#include "tests/host/hostRun.h"
#include "tests/host/refusedHeap.h"

namespace nQVTest {
namespace {

// A request's block of two values, as the driver reads it.
class tTwoValues : public nQVDRV100::iControlParameterBlock {
 public:
  uint32_t getValueCount() const override { return 2; }
  nQVDRV100::tControlValueKind getValueKind(uint32_t index) const override {
    return index == 0 ? nQVDRV100::kControlValueString : nQVDRV100::kControlValueU32;
  }
  const char* getString(uint32_t) const override {
    return "a value long enough to live on the heap, \xFF included";
  }
  uint32_t getU32(uint32_t) const override { return 7; }
};

// Every kind of line the report makes, nested ones first.
void writeEveryLine(nQVHost::tReport& report) {
  const tTwoValues block;
  report.request(0, &block, &block);
  report.message(nQVHost::tLoggedMessage{"a component name of some length", "a location", "a text",
                                         "a message long enough for the heap\n", 3});
  report.trace("qv7730u", 107, "objects\\codegen\\qv7730\\version", "a failed check, in words");
  report.versions("17.0.0f0", "1.0.0d0", -50253);
  report.status(nQVDIAG100::tStatus2(-3));
  report.packageLog(2);
  report.error("an error of some length, long enough for the heap");
}

TEST(HostJsonLines, RefusedMemoryUnwindsCleanly) {
  // Streams that write to room set aside beforehand: a string stream would
  // itself drop text quietly when memory is refused.
  tOutputCapture wholeRoom;
  std::ostream whole(&wholeRoom);
  {
    nQVHost::tReport report(whole, true);
    writeEveryLine(report);
  }
  bool refused = true;
  uint64_t n = 1;
  for (; refused && n < 2000; ++n) {
    SCOPED_TRACE("refusal " + std::to_string(n));
    std::string written;
    {
      tOutputCapture room;
      std::ostream out(&room);
      nQVHost::tReport report(out, true);
      refuseHeapRequest(n);
      try {
        writeEveryLine(report);
      } catch (const std::bad_alloc&) {}
      refuseHeapRequest(0);
      refused = heapRequestRefused();
      written = room.text();
    }
    // What was written is the start of the whole, in whole lines.
    EXPECT_EQ(wholeRoom.text().compare(0, written.size(), written), 0) << written;
    EXPECT_TRUE(written.empty() || written.back() == '\n') << written;
    if (!refused) {
      EXPECT_EQ(written, wholeRoom.text());
    }
  }
  EXPECT_FALSE(refused) << "the lines make more requests than the test sweeps";
  EXPECT_GT(n, 10u);
}

}  // namespace
}  // namespace nQVTest
