// qvini when memory runs short: every heap request of a command refused in
// turn, the INI library's and the tool's own, and a shortage in its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ini/internal/iniHeap.h"
#include "ini/internal/iniHeapSeam.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/qviniTestSupport.h"
#include "tools/qvini/qviniCommand.h"
#include "tools/qvini/qviniHeap.h"

namespace {

using nQVTest::namesIn;
using nQVTest::runQVIni;
using nQVTest::tRun;
using nQVTest::tTempFolder;
using namespace std::string_literals;

// Sections, repeats, a run, a chassis: every kind of record the library makes.
const char* const kSystem =
    "; sample\n[Chassis1Slot1]\nAddressInfo = \"PXI1::0-1;12\"\nDescription Line1 = a\n"
    "Description Line2 = b\n[chassis1slot1]\nAddressInfo = again\nbad line\n[Other]\nk=\n";

// A stream over a text reserved before the command runs: writing to it asks
// for no memory, so that the requests a refusal counts are the command's own,
// as they are when the program writes to its standard output.
class tReservedText : public std::streambuf {
 public:
  tReservedText() { _text.reserve(kCapacity); }
  const std::string& text() const { return _text; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (_text.size() == _text.capacity()) return traits_type::eof();
    _text.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    const size_t room = _text.capacity() - _text.size();
    const size_t taken = std::min(room, static_cast<size_t>(count));
    _text.append(bytes, taken);
    return static_cast<std::streamsize>(taken);
  }

 private:
  static constexpr size_t kCapacity = 1 << 20;  // far more than any case here prints
  std::string _text;
};

tRun runReserved(const std::vector<std::string>& arguments) {
  tReservedText outText;
  tReservedText errText;
  std::ostream out(&outText);
  std::ostream err(&errText);
  const int status = nQVIni::run(arguments, out, err);
  return {status, outText.text(), errText.text()};
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// dump's output with the file's time unknown.
std::string timeUnknown(const std::string& out) {
  const std::string key = "\"lastWriteTime\":";
  const size_t at = out.find(key);
  if (at == std::string::npos) return out;
  const size_t digits = at + key.size();
  const size_t end = out.find_first_not_of("0123456789", digits);
  return out.substr(0, digits) + "0" + out.substr(end);
}

// For fix: a safe fix of each kind, a bring-up one, and a finding left.
const std::string kFixable =
    "; rack\r\n[Chasis1Slot1]\r\nAddressInfo=PCI::4::0::0\r\nAddressInfo=PCI::5::0::0 ; spare\n"
    "[Chassis2Slot1]\r\nk=1\0j=2\r\n[chassis2slot1]\r\nAddressInfo=PCI::6\r\nbad line\r\n"s;

struct tSweepCase {
  const char* name;
  std::vector<std::string> before;  // the command and its options, before FILE
  std::vector<std::string> after;   // operands after FILE; "FILE" is the file again
  int failed = 1;                   // the exit status of a failure (diff's is 2)
  std::string bytes = kSystem;      // the file's
  bool writesFile = false;          // fix: each run gets the file afresh
};
void PrintTo(const tSweepCase& c, std::ostream* out) { *out << c.name; }

class tQviniRefusalTest : public ::testing::TestWithParam<tSweepCase> {
 protected:
  std::vector<std::string> arguments(const std::string& path, uint64_t refused) const {
    std::vector<std::string> all = GetParam().before;
    if (refused) all.insert(all.end(), {"--refuse-allocation", std::to_string(refused)});
    all.push_back(path);
    for (const std::string& word : GetParam().after) all.push_back(word == "FILE" ? path : word);
    return all;
  }
  tTempFolder folder;
};

// Every request of the command refused in turn, the library's and qvini's
// own: each ends in exit 1 (diff: 2) with an error text and gives back every block of
// the library, or the refusal is absorbed and the command prints what it
// prints without one. A refused request in the open of the file (natively, the
// Windows layer's own) is a file that cannot be opened, as the loader says.
// A command that writes its file (fix) leaves, on a failure, the file as it
// was and nothing beside it; else what a run without a refusal leaves.
TEST_P(tQviniRefusalTest, everyRefusalEndsInAnErrorTextAndExit1) {
  const tSweepCase& c = GetParam();
  const std::string path = folder.write("pxiesys.ini", c.bytes);
  const tRun reference = runReserved(arguments(path, 0));
  const std::string fixedBytes = readBytes(path);
  const std::vector<std::string> fixedNames = namesIn(folder.path());
  if (c.writesFile) {
    ASSERT_NE(fixedBytes, c.bytes) << "the run writes its file";
  }
  const std::vector<std::string> originalNames = {"pxiesys.ini"};
  // The file and its folder as before, for a run that writes.
  const auto fresh = [&]() {
    if (!c.writesFile) return;
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    folder.write("pxiesys.ini", c.bytes);
  };
  const int failed = c.failed;
  ASSERT_NE(reference.status, failed) << reference.err;
  // A refusal past the last request counts them all and refuses none.
  fresh();
  const tRun counted = runReserved(arguments(path, UINT64_MAX));
  EXPECT_EQ(counted.status, reference.status);
  EXPECT_EQ(counted.out, reference.out);
  const uint64_t requests = nQVIni::lastCommandRequests();
  ASSERT_GT(requests, 10u);
  for (uint64_t refused = 1; refused <= requests; ++refused) {
    fresh();
    const int64_t liveBefore = iniHeapLiveBlocks();
    const tRun run = runReserved(arguments(path, refused));
    EXPECT_EQ(iniHeapLiveBlocks(), liveBefore) << "refusal " << refused;
    if (c.writesFile) {
      const bool whole = run.status == failed;
      EXPECT_EQ(readBytes(path), whole ? c.bytes : fixedBytes) << "refusal " << refused;
      EXPECT_EQ(namesIn(folder.path()), whole ? originalNames : fixedNames)
          << "refusal " << refused;
    }
    if (run.status != failed) {
      EXPECT_EQ(run.status, reference.status) << "refusal " << refused << ": " << run.err;
      // A search of the file that finds no memory leaves its time unknown, 0,
      // as the loader has it when a search fails.
      if (run.out != reference.out) {
        EXPECT_EQ(run.out, timeUnknown(reference.out)) << refused;
      }
      continue;
    }
    const std::string said = run.out + run.err;
    EXPECT_TRUE(said.find("out of memory") != std::string::npos ||
                said.find("cannot be opened") != std::string::npos)
        << "refusal " << refused << ": " << said;
  }
}

INSTANTIATE_TEST_SUITE_P(
    qvini, tQviniRefusalTest,
    ::testing::Values(tSweepCase{"dump", {"dump"}, {}},
                      tSweepCase{"dumpWithoutMerging", {"dump", "--no-merge", "--flags", "9"}, {}},
                      tSweepCase{"get", {"get"}, {"Chassis1Slot1", "AddressInfo"}},
                      tSweepCase{"getMissing", {"get", "--case-sensitive"}, {"Other", "K"}},
                      tSweepCase{"check", {"check"}, {}},
                      tSweepCase{"checkQuiet", {"check", "-q", "--flags", "8"}, {}},
                      tSweepCase{"checkAsJson", {"check", "--json", "--flags", "8"}, {}},
                      tSweepCase{"checkAsSarif", {"check", "--sarif"}, {}},
                      tSweepCase{"chassis", {"chassis"}, {}},
                      tSweepCase{"chassisAsJson", {"chassis", "--json", "--flags", "8"}, {}},
                      tSweepCase{"diff", {"diff"}, {"FILE"}, 2},
                      tSweepCase{"diffAsJson", {"diff", "-v", "--json"}, {"FILE"}, 2},
                      tSweepCase{"fixDiff", {"fix", "--diff", "--bring-up"}, {}, 1, kFixable},
                      tSweepCase{"fix", {"fix"}, {}, 1, kFixable, true},
                      tSweepCase{"fixBringUpWithABackup",
                                 {"fix", "-q", "--bring-up", "--backup=.was"},
                                 {},
                                 1,
                                 kFixable,
                                 true}));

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
  // check asks for memory of its own before the load: its first refusal
  // that reaches the library is the load's -12.
  tRun check{};
  for (uint64_t refused = 1; refused < 100; ++refused) {
    check = runReserved({"check", "--json", "--refuse-allocation", std::to_string(refused), path});
    if (check.out.find("\"kind\":\"load-failed\"") != std::string::npos) break;
  }
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("\"kind\":\"load-failed\""), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("{\"warnings\":0,\"notes\":0,\"result\":-12}"), std::string::npos);
}

// The one count: the tool's requests and the library's in the order they
// come, and the one numbered N refused alone, whichever side makes it.
TEST(tQviniRefusal, oneCountOverTheToolsRequestsAndTheLibrarysRefusesOneOfThem) {
  struct tStep {
    bool isLibrary;  // a block of the library's heap, else one of the tool's own
    bool served;
  };
  struct tCase {
    uint64_t refused;
    std::vector<tStep> steps;
  };
  const tCase cases[] = {
      {1, {{false, false}, {true, true}, {false, true}}},
      {2, {{false, true}, {true, false}, {true, true}, {false, true}}},
      {3, {{true, true}, {false, true}, {false, false}, {true, true}, {false, true}}},
      {4, {{true, true}, {true, true}, {true, true}, {true, false}, {false, true}}},
  };
  for (const tCase& c : cases) {
    const nQVIni::tAllocationRefusal refusal(c.refused);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      bool served = true;
      if (c.steps[i].isLibrary) {
        void* block = iniHeapAllocate(sizeof(int));
        served = block != nullptr;
        iniHeapRelease(block);
      } else {
        // A call of operator new itself, which the compiler may not leave out
        // as it may a new expression's.
        try {
          ::operator delete(::operator new(sizeof(int)));
        } catch (const std::bad_alloc&) {
          served = false;
        }
      }
      EXPECT_EQ(served, c.steps[i].served) << "refusal " << c.refused << ", step " << i + 1;
    }
  }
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
        std::vector<std::string>{"get", path, "Chassis1Slot1", "AddressInfo"},
        std::vector<std::string>{"chassis", path}}) {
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
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", path}, std::vector<std::string>{"chassis", path},
        std::vector<std::string>{"diff", "-v", path, path}}) {
    std::ostream out(nullptr);
    std::ostringstream err;
    EXPECT_EQ(nQVIni::run(arguments, out, err), arguments[0] == "diff" ? 2 : 1)
        << arguments[0] << err.str();
    EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
  }
}

}  // namespace
