// The harness when memory runs out: in the platform memory service from the
// moment the module is loaded (--refuse-allocation), and in the harness's
// own heap. Every refusal ends in a result or in an error with exit 1; never
// in an abort, and the module's memory all comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/framework/tModule.h"
#include "host/framework/tPackageWatch.h"
#include "platform/qvosl/qvoslObserver.h"
#include "tests/host/hostProcess.h"
#include "tests/host/hostRun.h"
#include "tests/host/refusedHeap.h"
#include "tests/support/tSystemFile.h"

namespace nQVTest {
namespace {

typedef std::vector<std::string> tLines;

// Requests the module makes of the memory service while it starts.
uint64_t startUpRequests() {
  nQVHost::tPackageWatch quiet(false);
  nQVHost::tModule module;
  const uint64_t before = nQVOSLObserver::allocationCount();
  EXPECT_TRUE(module.load(nQVHost::tModule::defaultPath())) << module.error();
  const uint64_t made = nQVOSLObserver::allocationCount() - before;
  module.unload();
  return made;
}

bool hasLineStartingWith(const tLines& lines, const std::string& head) {
  for (const std::string& line : lines) {
    if (line.rfind(head, 0) == 0) return true;
  }
  return false;
}

bool mentions(const tRun& r, const std::string& text) {
  if (r.errors.find(text) != std::string::npos) return true;
  for (const std::string& line : r.lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

struct tCommand {
  const char* label;
  std::vector<std::string> arguments;
};

const tCommand kCommands[] = {
    {"Initialize", {"initialize", "--json"}},
    {"Session", {"session", "--json"}},
    {"SessionText", {"session"}},
    {"Finalize", {"finalize", "--json"}},
    {"VersionWithTrace", {"version", "--json", "--upper", "0x01003fff", "--lower", "0"}},
    {"Lifecycle", {"lifecycle", "--json", "--threads", "1"}},
};

class tHostMemoryTest : public ::testing::TestWithParam<tCommand> {
 protected:
  void SetUp() override {
    systemFile.write("[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;controller\n");
  }

  std::vector<std::string> arguments(const std::vector<std::string>& extra) const {
    const std::vector<std::string>& command = GetParam().arguments;
    if (command[0] == "initialize" || command[0] == "session") {
      return readingSystemFile(command, systemFile, extra);
    }
    std::vector<std::string> all = command;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }

  tSystemFile systemFile;
};

// Refusals after the start-up; those during it are the refused loads below.
TEST_P(tHostMemoryTest, RefusedModuleMemoryEndsInAResultOrAnError) {
  const uint64_t first = startUpRequests() + 1;
  bool refused = true;
  for (uint64_t n = first; refused && n < first + 200; ++n) {
    SCOPED_TRACE("refusal " + std::to_string(n));
    const uint32_t liveBefore = nQVOSLObserver::liveBlocks();
    const uint64_t before = nQVOSLObserver::allocationCount();
    const tRun r = run(arguments({"--refuse-allocation", std::to_string(n)}));
    refused = nQVOSLObserver::allocationCount() - before >= n;
    EXPECT_EQ(nQVOSLObserver::liveBlocks(), liveBefore);
    if (!refused) {
      EXPECT_EQ(r.exitStatus, 0) << r.errors;
    } else if (r.exitStatus != 0) {
      EXPECT_EQ(r.exitStatus, 1) << r.errors;
      EXPECT_TRUE(hasLineStartingWith(r.lines, "{\"error\":") ||
                  hasLineStartingWith(r.lines, "error: "))
          << r.lines.back();
    }
  }
  EXPECT_FALSE(refused) << "the command makes more requests than the test sweeps";
}

// The harness's own heap refusing each request in turn: the command ends
// with the out-of-memory error and exit 1, whatever it was doing.
TEST_P(tHostMemoryTest, RefusedHarnessMemoryEndsInAnError) {
  const std::vector<std::string> words = arguments({});
  bool refused = true;
  for (uint64_t n = 1; refused && n < 5000; ++n) {
    SCOPED_TRACE("refusal " + std::to_string(n));
    const uint32_t liveBefore = nQVOSLObserver::liveBlocks();
    tOutputCapture outRoom;
    tOutputCapture errRoom;
    std::ostream out(&outRoom);
    std::ostream err(&errRoom);
    refuseHeapRequest(n);
    const int exitStatus = nQVHost::runHost(words, out, err);
    refuseHeapRequest(0);
    refused = heapRequestRefused();
    const tRun r{exitStatus, linesOf(outRoom.text()), errRoom.text()};
    EXPECT_EQ(nQVOSLObserver::liveBlocks(), liveBefore);
    if (refused) {
      EXPECT_EQ(r.exitStatus, 1) << outRoom.text() << r.errors;
      EXPECT_TRUE(mentions(r, "out of memory")) << outRoom.text() << r.errors;
    } else {
      EXPECT_EQ(r.exitStatus, 0) << r.errors;
    }
  }
  EXPECT_FALSE(refused) << "the command makes more requests than the test sweeps";
}

INSTANTIATE_TEST_SUITE_P(Commands, tHostMemoryTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<tCommand>& info) {
                           return std::string(info.param.label);
                         });

// A refusal while the module starts: the module refuses to load, and the
// command says so as for any module that cannot be had.
TEST(HostRefusedLoad, EachStartUpRequestRefusesTheLoad) {
  const uint64_t startUp = startUpRequests();
  ASSERT_GT(startUp, 0u);
  for (uint64_t n = 1; n <= startUp; ++n) {
    for (const char* command : {"lifecycle", "finalize"}) {
      SCOPED_TRACE(std::string(command) + ", refusal " + std::to_string(n));
      const tProcessRun r =
          runHostProcess({command, "--json", "--refuse-allocation", std::to_string(n)});
      EXPECT_EQ(r.exitStatus, 1);
      ASSERT_FALSE(r.lines.empty());
      const std::string& last = r.lines.back();
      EXPECT_TRUE(last.rfind("{\"error\":", 0) == 0 || last.rfind("{\"status\":", 0) == 0) << last;
    }
  }
}

}  // namespace
}  // namespace nQVTest
