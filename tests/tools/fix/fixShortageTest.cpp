// The fix library when memory runs short, in this process: every
// allocation of a read, of the passes and of a write refused in turn. Each
// refusal ends in the out-of-memory fault with nothing changed (the file,
// its folder, what the caller holds), until the work needs no more.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/fix/fixTestFiles.h"
#include "tests/tools/refusingHeap.h"
#include "tools/qvini/fix/fixPasses.h"
#include "tools/qvini/fix/fixedFile.h"

namespace nQVIni {
namespace nFix {
namespace {

using nQVTest::folderNames;
using nQVTest::freshFolder;
using nQVTest::readBytes;
using nQVTest::writeBytes;

// Runs `prepare`, then `work` with its 1st, 2nd, ... allocation refused,
// until it meets no refusal; `judge` is told of each run's status.
template <typename tPrepare, typename tWork, typename tJudge>
void refuseInTurn(const tPrepare& prepare, const tWork& work, const tJudge& judge) {
  for (uint64_t refused = 1;; ++refused) {
    SCOPED_TRACE(refused);
    prepare();
    nQVTest::armRefusal(refused);
    const tFixStatus status = work();
    nQVTest::disarmRefusal();
    if (!nQVTest::refusalMet()) {
      EXPECT_GT(refused, 1u);  // the work asked for memory at all
      ASSERT_FALSE(status.failed()) << status.message;
      return;
    }
    ASSERT_EQ(status.fault, tFault::kOutOfMemory) << status.message;
    EXPECT_EQ(status.message, "out of memory");
    judge(status);
  }
}

const std::string kOriginal = "[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0 ; spare\r\n";
const std::string kFixed = "[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0; spare\r\n";

TEST(FixShortage, ARefusedWriteLeavesTheFileAndNothingBesideIt) {
  const std::string folder = freshFolder("shortage.write");
  const std::string path = folder + "/pxiesys.ini";
  std::string bytes;
  tFileVersion version;
  const tWriteSettings backup = {true, ".orig"};
  refuseInTurn(
      [&]() {
        writeBytes(path, kOriginal);
        ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
      },
      [&]() { return writeFixedFile(version, bytes, kFixed, backup); },
      [&](const tFixStatus&) {
        EXPECT_EQ(readBytes(path), kOriginal);
        EXPECT_EQ(folderNames(folder), std::vector<std::string>{"pxiesys.ini"});
      });
  EXPECT_EQ(readBytes(path), kFixed);
  EXPECT_EQ(readBytes(path + ".orig"), kOriginal);
}

TEST(FixShortage, ARefusedReadGivesNothing) {
  const std::string folder = freshFolder("shortage.read");
  const std::string path = folder + "/pxiesys.ini";
  writeBytes(path, kOriginal);
  std::string bytes;
  tFileVersion version;
  refuseInTurn(
      [&]() {
        bytes = "kept";
        version = tFileVersion();
      },
      [&]() { return readFileToFix(path, bytes, version); },
      [&](const tFixStatus&) {
        EXPECT_EQ(bytes, "kept");
        EXPECT_TRUE(version.target.empty());
      });
  EXPECT_EQ(bytes, kOriginal);
}

// Each pass drops the white space before a ';', one character at a time.
class tSpacePass : public iFixPass {
 public:
  tFixStatus propose(const std::string& bytes, std::vector<tEditSet>& fixes) override {
    const size_t at = bytes.find(" ;");
    if (at == std::string::npos) return tFixStatus();
    tEditSet fix;
    fix.add({at, 1, ""});
    fixes.push_back(std::move(fix));
    return tFixStatus();
  }
  tFixStatus check(const std::string&, const std::string&, const std::vector<tEditSet>&,
                   const tPick&) override {
    return tFixStatus();
  }
};

TEST(FixShortage, RefusedPassesKeepNothing) {
  const std::string original = "AddressInfo = PCI::4::0::0   ; spare\r\n";
  tSpacePass pass;
  tFixOutcome outcome;
  refuseInTurn([&]() { outcome = tFixOutcome(); },
               [&]() { return runFixPasses(original, pass, outcome); },
               [&](const tFixStatus&) {
                 EXPECT_TRUE(outcome.bytes.empty());
                 EXPECT_EQ(outcome.passes, 0u);
               });
  EXPECT_EQ(outcome.bytes, "AddressInfo = PCI::4::0::0; spare\r\n");
  EXPECT_EQ(outcome.passes, 3u);
}

}  // namespace
}  // namespace nFix
}  // namespace nQVIni
