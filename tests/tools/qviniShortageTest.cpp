// qvini when memory runs short: every heap request of the INI library refused
// in turn, and a shortage in the tool's own work.
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ini/internal/iniHeapSeam.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"
#include "tools/qvini/qviniCommand.h"

namespace {

using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;

// Sections, repeats, a run, a chassis: every kind of record the library makes.
const char* const kSystem =
    "; sample\n[Chassis1Slot1]\nAddressInfo = \"PXI1::0-1;12\"\nDescription Line1 = a\n"
    "Description Line2 = b\n[chassis1slot1]\nAddressInfo = again\nbad line\n[Other]\nk=\n";

struct tSweepCase {
  const char* name;
  std::vector<std::string> before;  // the command and its options, before FILE
  std::vector<std::string> after;   // operands after FILE
};
void PrintTo(const tSweepCase& c, std::ostream* out) { *out << c.name; }

class tQviniRefusalTest : public ::testing::TestWithParam<tSweepCase> {
 protected:
  std::vector<std::string> arguments(const std::string& path, uint64_t refused) const {
    std::vector<std::string> all = GetParam().before;
    if (refused) all.insert(all.end(), {"--refuse-allocation", std::to_string(refused)});
    all.push_back(path);
    all.insert(all.end(), GetParam().after.begin(), GetParam().after.end());
    return all;
  }
  tTempFolder folder;
};

// Refusing the 1st, 2nd, ... request: each ends in exit 1 with the error
// text and gives back every block, until the command meets no refusal and
// prints what it prints without one.
TEST_P(tQviniRefusalTest, everyRefusalEndsInTheErrorTextAndExit1) {
  const std::string path = folder.write("pxiesys.ini", kSystem);
  const tRun reference = runQVIni(arguments(path, 0));
  ASSERT_NE(reference.status, 1) << reference.err;
  uint64_t refused = 1;
  for (;; ++refused) {
    ASSERT_LT(refused, 5000u) << "the command never got through";
    const int64_t liveBefore = iniHeapLiveBlocks();
    const tRun run = runQVIni(arguments(path, refused));
    EXPECT_EQ(iniHeapLiveBlocks(), liveBefore) << "refusal " << refused;
    if (run.status != 1) {
      EXPECT_EQ(run.status, reference.status) << "refusal " << refused;
      EXPECT_EQ(run.out, reference.out) << "refusal " << refused;
      break;
    }
    EXPECT_NE((run.out + run.err).find("out of memory"), std::string::npos)
        << "refusal " << refused << ": " << run.out << run.err;
  }
  EXPECT_GT(refused, 10u);
}

INSTANTIATE_TEST_SUITE_P(
    qvini, tQviniRefusalTest,
    ::testing::Values(tSweepCase{"dump", {"dump"}, {}},
                      tSweepCase{"dumpWithoutMerging", {"dump", "--no-merge", "--flags", "9"}, {}},
                      tSweepCase{"get", {"get"}, {"Chassis1Slot1", "AddressInfo"}},
                      tSweepCase{"check", {"check"}, {}},
                      tSweepCase{"checkAsJson", {"check", "--json", "--flags", "8"}, {}}));

TEST(tQviniRefusal, aRefusedLoadGivesItsCodeInEveryCommand) {
  tTempFolder folder;
  const std::string path = folder.write("pxiesys.ini", kSystem);
  const tRun dump = runQVIni({"dump", "--refuse-allocation", "1", path});
  EXPECT_EQ(dump.status, 1);
  EXPECT_EQ(dump.out,
            "{\"result\":-12,\"error\":\"out of memory\",\"firstBadLine\":-1,\"lastItemLine\":-1,"
            "\"path\":\"\",\"lastWriteTime\":0,\"sections\":[]}\n");
  const tRun get = runQVIni({"get", "--refuse-allocation=1", path, "Chassis1Slot1", "AddressInfo"});
  EXPECT_EQ(get.status, 1);
  EXPECT_NE(get.err.find("out of memory (-12)"), std::string::npos) << get.err;
  const tRun check = runQVIni({"check", "--json", "--refuse-allocation", "1", path});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("\"kind\":\"load-failed\""), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("{\"warnings\":0,\"notes\":0,\"result\":-12}"), std::string::npos);
}

// A stream buffer that runs out of memory as soon as it is written to.
class tShortBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { throw std::bad_alloc(); }
  std::streamsize xsputn(const char*, std::streamsize) override { throw std::bad_alloc(); }
};

TEST(tQviniShortage, aShortageInTheToolsOwnWorkIsTheErrorTextAndExit1) {
  tTempFolder folder;
  const std::string path = folder.write("pxiesys.ini", kSystem);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", path}, std::vector<std::string>{"check", path},
        std::vector<std::string>{"get", path, "Chassis1Slot1", "AddressInfo"}}) {
    tShortBuffer buffer;
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(nQVIni::run(arguments, out, err), 1) << arguments[0];
    EXPECT_EQ(err.str().rfind("qvini: ", 0), 0u) << err.str();
  }
}

TEST(tQviniShortage, anOutputThatCannotBeWrittenIsExit1) {
  tTempFolder folder;
  const std::string path = folder.write("pxiesys.ini", kSystem);
  std::ostream out(nullptr);
  std::ostringstream err;
  EXPECT_EQ(nQVIni::run({"dump", path}, out, err), 1);
  EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
}

}  // namespace
