// The initialization hook end to end: the chassis number from the slot map,
// the system description file from the Windows directory, request 0 with
// the address text and the chassis number, and the errors it records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvhub/tRecordingDriver.h"
#include "platform/qvkom/tGUID.h"
#include "platform/qvslotmap/qvSlotMap.h"
#include "platform/qvslotmap/qvslotmapObserver.h"
#include "tests/support/tComponentTest.h"
#include "tests/support/tSystemFile.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVTest {
namespace {

const char kDevice[] = "6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8";
const char kInitializerFile[] = ".\\source\\t7730Initializer";

struct tRequest {
  uint32_t code;
  bool hasInput, hasOutput;
  std::vector<std::string> values;  // "s:text" and "u:number", in write order
};

int32_t onRequest(void* context, uint32_t request, const nQVDRV100::iControlParameterBlock* input,
                  const nQVDRV100::iControlParameterBlock* output) {
  tRequest performed{request, input != nullptr, output != nullptr, {}};
  for (uint32_t i = 0; input != nullptr && i < input->getValueCount(); ++i) {
    performed.values.push_back(input->getValueKind(i) == nQVDRV100::kControlValueString
                                   ? "s:" + std::string(input->getString(i))
                                   : "u:" + std::to_string(input->getU32(i)));
  }
  static_cast<std::vector<tRequest>*>(context)->push_back(performed);
  return 0;
}

class tInitializerTest : public tComponentTest {
 protected:
  void SetUp() override {
    tComponentTest::SetUp();
    device.fromString(kDevice);
    nQVSLOTMAPObserver::clearDevices();
    nQVSLOTMAPObserver::setLookupError(0);
  }
  void TearDown() override {
    nQVSLOTMAPObserver::clearDevices();
    nQVSLOTMAPObserver::setLookupError(0);
    tComponentTest::TearDown();
  }

  // Runs the hook for the device in that chassis; the status holds code
  // before the call. refusedAllocation (0 for none) is armed in the module
  // memory just before the hook runs.
  nQVDIAG100::tStatus2 initialize(int32_t chassis, int32_t code = 0,
                                  uint64_t refusedAllocation = 0) {
    nQVSLOTMAPObserver::registerDevice(device, chassis);
    return runHook(code, refusedAllocation);
  }

  // The same for the device as the slot map knows it now.
  nQVDIAG100::tStatus2 runHook(int32_t code, uint64_t refusedAllocation = 0) {
    nQVKOM100::tObject* object = create(kInitializerClass);
    EXPECT_NE(object, nullptr);
    nQVDIAG100::tStatus2 status(code);
    if (object == nullptr) return status;
    nQVDRV100::tRecordingDriver driver(onRequest, &requests);
    nQVDRV100::tDriverProxy proxy(device, driver);
    const uint64_t before = nQVOSLObserver::allocationCount();
    nQVOSLObserver::refuseAllocation(refusedAllocation);
    interfaceOf<nQVDRV100::iDriverInitializer>(object)->initialize(proxy, status);
    nQVOSLObserver::refuseAllocation(0);
    hookAllocations = nQVOSLObserver::allocationCount() - before;
    driverCalls = driver.getCallCount();
    driverPerformed = driver.getPerformedCount();
    destroy(kInitializerClass, object);
    return status;
  }

  void expectSent(const std::string& address, uint32_t chassis) {
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 0u);
    EXPECT_TRUE(requests[0].hasInput);
    EXPECT_FALSE(requests[0].hasOutput);
    EXPECT_EQ(requests[0].values,
              (std::vector<std::string>{"s:" + address, "u:" + std::to_string(chassis)}));
  }

  static void expectError(const nQVDIAG100::tStatus2& status, int32_t code, uint32_t line) {
    EXPECT_EQ(status.statusCode, code);
    EXPECT_STREQ(status.getComponent(), "qv7730u");
    EXPECT_STREQ(status.getFile(), kInitializerFile);
    EXPECT_EQ(status.getLine(), line);
  }

  tSystemFile systemFile;
  nQVKOM100::tGUID device;
  std::vector<tRequest> requests;
  // Of the last hook call: module memory requests and calls of the driver.
  uint64_t hookAllocations = 0;
  uint32_t driverCalls = 0;
  uint32_t driverPerformed = 0;
};

// Files whose chassis-1 entry is found, and the address text it gives.
struct tLookupCase {
  const char* label;
  const char* file;
  const char* address;
};

const tLookupCase kLookupCases[] = {
    {"Plain", "[Chassis1Slot1]\nAddressInfo=PCI::4::0::0\n", "PCI::4::0::0"},
    {"CutAtSemicolon", "[Chassis1Slot1]\nAddressInfo = abc;def\n", "abc"},
    {"SpaceBeforeCutStays", "[Chassis1Slot1]\nAddressInfo = abc ;def\n", "abc "},
    {"OnlyTheFirstSemicolonCuts", "[Chassis1Slot1]\nAddressInfo = a;b;c\n", "a"},
    {"LeadingSemicolonGivesEmpty", "[Chassis1Slot1]\nAddressInfo = ;abc\n", ""},
    {"EmptyQuotesGiveEmpty", "[Chassis1Slot1]\nAddressInfo = \"\"\n", ""},
    {"QuotesStrippedBeforeCut", "[Chassis1Slot1]\nAddressInfo = \" a;b\"\n", " a"},
    {"CaseAndWhiteSpaceIgnored", "[  chassis1slot1 ]\r\n  addressinfo   =  x  \r\n", "x"},
    {"LaterRepeatedKeyWins", "[Chassis1Slot1]\nAddressInfo=first\nAddressInfo=second;x\n",
     "second"},
    {"RepeatedSectionContinues",
     "[Chassis1Slot1]\nA=1\n[Other]\nB=2\n[CHASSIS1SLOT1]\nAddressInfo=z\n", "z"},
    {"ContinuedValueJoinedThenCut",
     "[Chassis1Slot1]\nAddressInfo Line1 = \"PCI::38::0::0;\"\nAddressInfo Line2 = rest\n",
     "PCI::38::0::0"},
    {"ContinuedValueAcrossTheCut",
     "[Chassis1Slot1]\nAddressInfo Line1 = ab\nAddressInfo Line2 = c;d\n", "abc"},
    {"Utf8ByteOrderMarkAndCrLf", "\xEF\xBB\xBF; system\r\n[Chassis1Slot1]\r\nAddressInfo=u8;x\r\n",
     "u8"},
    {"CommentsAndBadLinesAround",
     "; c\n\njunk\n[Chassis1Slot1]\n;AddressInfo=no\nAddressInfo=yes\n", "yes"},
    {"OtherChassisIgnored",
     "[Chassis11Slot1]\nAddressInfo=eleven\n[Chassis1Slot1]\nAddressInfo=one\n", "one"},
};

class tInitializerLookupTest : public tInitializerTest,
                               public ::testing::WithParamInterface<tLookupCase> {};

TEST_P(tInitializerLookupTest, SendsTheAddressAndTheChassis) {
  systemFile.write(GetParam().file);
  const nQVDIAG100::tStatus2 status = initialize(1);
  EXPECT_EQ(status.statusCode, 0);
  expectSent(GetParam().address, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, tInitializerLookupTest, ::testing::ValuesIn(kLookupCases),
                         [](const ::testing::TestParamInfo<tLookupCase>& info) {
                           return std::string(info.param.label);
                         });

// Files that give no address for chassis 1, and what is recorded.
struct tFailureCase {
  const char* label;
  const char* file;  // null: no file at all
  std::size_t size;  // of the file's bytes; 0: up to the first NUL
  int32_t code;
  uint32_t line;

  std::string content() const { return size == 0 ? std::string(file) : std::string(file, size); }
};

const tFailureCase kFailureCases[] = {
    {"NoFile", nullptr, 0, -50204, 125},
    {"Utf16ByteOrderMark", "\xFF\xFE[\0C\0", 6, -50204, 125},
    {"Utf32ByteOrderMark", "\x00\x00\xFE\xFF[\0\0\0", 8, -50204, 125},
    {"NoSection", "[Chassis2Slot1]\nAddressInfo=two\n", 0, -50207, 144},
    {"NoKey", "[Chassis1Slot1]\nAddress=one\n", 0, -50207, 144},
    {"KeyWithoutValueIsNoItem", "[Chassis1Slot1]\nAddressInfo=\n", 0, -50207, 144},
    {"KeyBeforeAnySection", "AddressInfo=one\n[Chassis1Slot1]\n", 0, -50207, 144},
    {"EmptyFile", "", 0, -50207, 144},
};

class tInitializerFailureTest : public tInitializerTest,
                                public ::testing::WithParamInterface<tFailureCase> {};

TEST_P(tInitializerFailureTest, RecordsTheErrorAndSendsNothing) {
  const tFailureCase& c = GetParam();
  if (c.file != nullptr) systemFile.write(c.content());
  const nQVDIAG100::tStatus2 status = initialize(1);
  expectError(status, c.code, c.line);
  EXPECT_TRUE(requests.empty());
}

TEST_P(tInitializerFailureTest, WarningIsReplacedByTheError) {
  const tFailureCase& c = GetParam();
  if (c.file != nullptr) systemFile.write(c.content());
  expectError(initialize(1, 3), c.code, c.line);
}

INSTANTIATE_TEST_SUITE_P(Files, tInitializerFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<tFailureCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(tInitializerTest, WarningSurvivesSuccess) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=a;b\n");
  EXPECT_EQ(initialize(1, 3).statusCode, 3);
  expectSent("a", 1);
}

TEST_F(tInitializerTest, ChassisNumberNamesTheSectionUnsigned) {
  systemFile.write(
      "[Chassis1Slot1]\nAddressInfo=one\n[Chassis12Slot1]\nAddressInfo=twelve\n"
      "[Chassis4294967295Slot1]\nAddressInfo=last\n");
  EXPECT_EQ(initialize(12).statusCode, 0);
  expectSent("twelve", 12);
  requests.clear();
  EXPECT_EQ(initialize(-1).statusCode, 0);
  expectSent("last", 4294967295u);
}

TEST_F(tInitializerTest, ErrorOnEntryTouchesNothing) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=x\n");
  nQVSLOTMAPObserver::registerDevice(device, 1);
  const uint32_t lookups = nQVSLOTMAPObserver::lookupCount();
  const uint64_t allocations = nQVOSLObserver::allocationCount();
#if !defined(_WIN32)
  const uint32_t opens = nQVWINObserver::openFileCount();
  const uint32_t directories = nQVWINObserver::windowsDirectoryCount();
#endif
  const nQVDIAG100::tStatus2 status = runHook(-42);
  EXPECT_EQ(hookAllocations, 0u);
  EXPECT_EQ(driverCalls, 0u);
  EXPECT_EQ(status.statusCode, -42);
  EXPECT_STREQ(status.getComponent(), "");
  EXPECT_EQ(nQVSLOTMAPObserver::lookupCount(), lookups);
  EXPECT_GE(nQVOSLObserver::allocationCount(), allocations);
#if !defined(_WIN32)
  EXPECT_EQ(nQVWINObserver::openFileCount(), opens);
  EXPECT_EQ(nQVWINObserver::windowsDirectoryCount(), directories);
#endif
  EXPECT_TRUE(requests.empty());
}

// The slot map's error comes first and stays, while the file is still read:
// neither a missing file nor a missing section is recorded over it, and the
// entry that is found sends nothing.
TEST_F(tInitializerTest, SlotMapErrorStaysWhileTheFileIsStillRead) {
  const struct {
    const char* label;
    const char* file;  // null: none
  } cases[] = {
      {"entry found", "[Chassis1Slot1]\nAddressInfo=x\n"},
      {"no section", "[Chassis2Slot1]\nAddressInfo=two\n"},
      {"no file", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.file)
      systemFile.write(c.file);
    else
      systemFile.remove();
    nQVSLOTMAPObserver::setLookupError(-7777);
#if !defined(_WIN32)
    const uint32_t opens = nQVWINObserver::openFileCount();
#endif
    const nQVDIAG100::tStatus2 status = initialize(1);
    EXPECT_EQ(status.statusCode, -7777);
    EXPECT_STREQ(status.getComponent(), "");
    EXPECT_TRUE(requests.empty());
#if !defined(_WIN32)
    EXPECT_EQ(nQVWINObserver::openFileCount(), opens + 1);
#endif
  }
}

TEST_F(tInitializerTest, UnknownDeviceKeepsTheSlotMapsError) {
  systemFile.write("[Chassis0Slot1]\nAddressInfo=zero\n");
  const nQVDIAG100::tStatus2 status = runHook(0);  // the device never registered
  EXPECT_EQ(status.statusCode, nQVSLOTMAP_2_3::kSlotMapErrUnknownDevice);
  EXPECT_TRUE(requests.empty());
}

TEST_F(tInitializerTest, EveryCallReadsTheFileAnew) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=before\n");
  initialize(1);
  systemFile.write("[Chassis1Slot1]\nAddressInfo=after\n");
  initialize(1);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].values[0], "s:after");
}

// Refusing each allocation of module memory in turn: whatever is refused,
// the hook neither crashes nor leaks (the fixture counts the blocks), and a
// refused string is read as an empty one.
TEST_F(tInitializerTest, RefusedModuleMemoryAtEveryStep) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=a fairly long address text;tail\n");
  for (uint64_t n = 1; n <= 8; ++n) {
    requests.clear();
    const nQVDIAG100::tStatus2 status = initialize(1, 0, n);
    if (status.statusCode == 0) {
      ASSERT_EQ(requests.size(), 1u) << "refusal " << n;
      const std::string& text = requests[0].values[0];
      EXPECT_TRUE(text == "s:a fairly long address text" || text == "s:") << text;
    } else {
      expectError(status, -50204, 125);
    }
  }
}

// The two refusals the hook turns into a result of its own. Its requests of
// module memory are counted in a run that refuses none: an address this
// short is held inside its string, so with it every request is the path's,
// and a long address adds those of its copy.
//
// A path that memory cannot hold stays empty, and the file, although there
// and whole, is then not loaded: whichever of the path's requests is
// refused, the hook records -50204 at line 125, over a warning too, sends
// nothing and gives back all it took.
TEST_F(tInitializerTest, RefusedPathIsAFileNotLoaded) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=PCI::4::0::0\n");
  initialize(1);
  expectSent("PCI::4::0::0", 1);
  const uint64_t pathRequests = hookAllocations;
  ASSERT_GE(pathRequests, 1u) << "the path takes module memory";
  for (const int32_t code : {0, 3}) {
    for (uint64_t n = 1; n <= pathRequests; ++n) {
      SCOPED_TRACE("status " + std::to_string(code) + ", refusal " + std::to_string(n));
      requests.clear();
#if !defined(_WIN32)
      const uint32_t opens = nQVWINObserver::openFileCount();
#endif
      expectError(initialize(1, code, n), -50204, 125);
      EXPECT_TRUE(requests.empty());
      EXPECT_EQ(driverPerformed, 0u);
      EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocksAfterLoad);
#if !defined(_WIN32)
      // The load was given the empty path, not the file's.
      EXPECT_EQ(nQVWINObserver::openFileCount(), opens + 1);
      EXPECT_EQ(nQVWINObserver::lastOpenedPath(), "");
#endif
    }
  }
}

// An address that memory cannot copy counts as an empty one: no error is
// recorded (a warning stays), request 0 goes out with the empty text and
// the chassis number, and all that was taken is given back.
TEST_F(tInitializerTest, RefusedAddressCopyIsSentEmpty) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=PCI::4::0::0\n");
  initialize(1);
  const uint64_t pathRequests = hookAllocations;
  const std::string address(1000, 'a');
  systemFile.write("[Chassis1Slot1]\nAddressInfo=" + address + ";tail\n");
  requests.clear();
  initialize(1);
  expectSent(address, 1);
  const uint64_t allRequests = hookAllocations;
  ASSERT_GT(allRequests, pathRequests) << "the copy takes module memory";
  for (const int32_t code : {0, 3}) {
    for (uint64_t n = pathRequests + 1; n <= allRequests; ++n) {
      SCOPED_TRACE("status " + std::to_string(code) + ", refusal " + std::to_string(n));
      requests.clear();
      const nQVDIAG100::tStatus2 status = initialize(1, code, n);
      EXPECT_EQ(status.statusCode, code);
      EXPECT_STREQ(status.getComponent(), "");
      expectSent("", 1);
      EXPECT_EQ(nQVOSLObserver::liveBlocks(), blocksAfterLoad);
    }
  }
}

#if !defined(_WIN32)
// Natively the Windows directory is whatever the layer is told, so the path
// rules can be seen in the path the hook asks to open.
struct tPathCase {
  const char* label;
  const char* directory;  // null: GetWindowsDirectoryA fails
  const char* path;
};

const tPathCase kPathCases[] = {
    {"DriveRoot", "C:\\", "C:\\pxiesys.ini"},
    {"Folder", "C:\\WINDOWS", "C:\\WINDOWS\\pxiesys.ini"},
    {"FolderWithBackslash", "D:\\sys\\", "D:\\sys\\pxiesys.ini"},
    {"OnlyOneBackslashRemoved", "C:\\sys\\\\", "C:\\sys\\\\pxiesys.ini"},
    {"NoDirectory", nullptr, "\\pxiesys.ini"},
};

class tInitializerPathTest : public tInitializerTest,
                             public ::testing::WithParamInterface<tPathCase> {};

TEST_P(tInitializerPathTest, PathFromTheWindowsDirectory) {
  nQVWINObserver::setWindowsDirectory(GetParam().directory);
  nQVWINObserver::setDriveRoot('C', systemFile.directory().c_str());
  nQVWINObserver::setDriveRoot('D', systemFile.directory().c_str());
  const nQVDIAG100::tStatus2 status = initialize(1);
  nQVWINObserver::setDriveRoot('C', nullptr);
  nQVWINObserver::setDriveRoot('D', nullptr);
  EXPECT_EQ(nQVWINObserver::lastOpenedPath(), GetParam().path);
  expectError(status, -50204, 125);
}

INSTANTIATE_TEST_SUITE_P(Directories, tInitializerPathTest, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<tPathCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(tInitializerTest, DriveRootReadsTheFileThere) {
  systemFile.write("[Chassis1Slot1]\nAddressInfo=root\n");
  nQVWINObserver::setDriveRoot('C', systemFile.directory().c_str());
  nQVWINObserver::setWindowsDirectory("C:\\");
  const nQVDIAG100::tStatus2 status = initialize(1);
  nQVWINObserver::setDriveRoot('C', nullptr);
  EXPECT_EQ(status.statusCode, 0);
  expectSent("root", 1);
}
#endif

}  // namespace
}  // namespace nQVTest
