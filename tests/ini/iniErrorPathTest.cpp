// The loader's error paths that ordinary files never reach: memory refused
// while a section is being made, a file whose write time cannot be read, a
// real file that fails when read, and paths that are no files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/ini/iniTestSupport.h"
#if !defined(_WIN32)
#include <sys/stat.h>

#include "platform/win/qvwinObserver.h"
#endif

namespace nQVTest {
namespace {

struct tRefusalCase {
  const char* label;
  uint32_t flags;
  int32_t mergeDuplicateSections;
  const char* text;
};

// Items before the first header make the "(null)" section (extended
// syntax); with merging off a repeated header makes a section of its own.
const tRefusalCase kRefusalCases[] = {
    {"NullSection", iniFlagExtendedSyntax, 1, "k=v\nj:=w\n[S]\nm=n\n"},
    {"MergingOff", iniDefaultFlags, 0, "[S]\na=1\n[T]\nb=2\n[S]\nc=3\nA Line1=x\nA Line2=y\n"},
};

class tIniRefusedSectionTest : public tHeapCheckedTest,
                               public ::testing::WithParamInterface<tRefusalCase> {
 protected:
  tDocumentPtr newDocument() const {
    tDocumentPtr document = makeDocument();
    if (document) {
      document->flags = GetParam().flags;
      document->mergeDuplicateSections = GetParam().mergeDuplicateSections;
    }
    return document;
  }
};

// Each allocation of the load refused in turn: the load answers -12, leaves
// no half-made section behind and gives back what it took; once the refusal
// lies beyond the load, the document is the reference one.
TEST_P(tIniRefusedSectionTest, eachRefusalEndsTheLoadCleanly) {
  tDocumentPtr reference = newDocument();
  ASSERT_TRUE(reference);
  ASSERT_EQ(parseText(reference.get(), GetParam().text), 0);
  ASSERT_GE(recordListCount(reference->sections), 2);

  for (uint64_t refused = 1;; ++refused) {
    SCOPED_TRACE("refusing allocation " + std::to_string(refused));
    tDocumentPtr document = newDocument();
    ASSERT_TRUE(document);
    tMemorySource source;
    source.bytes = GetParam().text;
    tLineReader* reader = lineReaderCreateWithCallback(&source, memoryRead);
    ASSERT_NE(reader, nullptr);
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    const int32_t result = iniParse(document.get(), reader);
    const bool reached = iniHeapAllocationCount() >= refused;
    iniHeapResetCounters();
    lineReaderDispose(reader);
    if (!reached) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(describeAll(document.get()), describeAll(reference.get()));
      break;
    }
    EXPECT_EQ(result, iniErrOutOfMemory);
    for (int32_t s = 1; s <= recordListCount(document->sections); ++s) {
      const tIniSection* section = iniSectionAt(document->sections, s);
      ASSERT_NE(section, nullptr);
      ASSERT_NE(section->name, nullptr);
      EXPECT_NE(section->items, nullptr) << section->name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loads, tIniRefusedSectionTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<tRefusalCase>& info) {
                           return std::string(info.param.label);
                         });

#if !defined(_WIN32)
class tIniFileErrorTest : public tDocumentTest {
 protected:
  tTempFolder folder;
};

// A file that opens but whose times cannot be read still loads; its write
// time is then unknown (0).
TEST_F(tIniFileErrorTest, unreadableWriteTimeLoadsWithTimeZero) {
  const std::string path = folder.write("a.ini", "[S]\nk=v\n");
  nQVWINObserver::setFindFirstFileFails(true);
  const int32_t result = iniLoadFile(document.get(), path.c_str());
  nQVWINObserver::setFindFirstFileFails(false);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(describe(document.get()), "[S]@1\nk=v@2\n");
  EXPECT_EQ(document->lastWriteTime, 0u);
  EXPECT_STREQ(document->path, path.c_str());
}

// /proc/self/mem is a plain file whose first bytes cannot be read (EIO).
TEST_F(tIniFileErrorTest, readErrorOfARealFileEndsTheLoad) {
  EXPECT_EQ(iniLoadFile(document.get(), "/proc/self/mem"), iniErrReadFailed);
  EXPECT_EQ(recordListCount(document->sections), 0);
}

// What exists but is no file is found and cannot be opened, at once: a FIFO
// without a writer, a device, a folder.
TEST_F(tIniFileErrorTest, pathsThatAreNoFilesFailToOpen) {
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string paths[] = {fifo, "/dev/zero", folder.path().string()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(iniLoadFile(document.get(), path.c_str()), iniErrOpenFailed);
    EXPECT_EQ(recordListCount(document->sections), 0);
  }
}
#endif

}  // namespace
}  // namespace nQVTest
