// Helpers shared by the INI library's tests: a byte source in memory for the
// line reader (iniMemorySource.h), a text form of a document that tests
// compare, temporary files, and a fixture that fails a test which leaves
// C-heap blocks behind.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ini/ini.h"
#include "ini/internal/iniHeapSeam.h"
#include "ini/tIniDocumentOwner.h"
#include "tests/ini/iniDescribe.h"
#include "tests/ini/iniMemorySource.h"

namespace nQVTest {

using tDocumentPtr = tIniDocumentOwner;
tDocumentPtr makeDocument();

// Parses `text` into the document through a memory reader.
int32_t parseText(tIniDocument* document, const std::string& text,
                  int32_t chunk = lineReaderBufferSize);

// Fails the test when it ends holding more library blocks than it began with.
class tHeapCheckedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    iniHeapResetCounters();
    _liveAtStart = iniHeapLiveBlocks();
  }
  void TearDown() override {
    iniHeapResetCounters();
    EXPECT_EQ(iniHeapLiveBlocks(), _liveAtStart) << "library blocks leaked";
  }

 private:
  int64_t _liveAtStart = 0;
};

// A heap-checked test with a fresh document, released before the count.
class tDocumentTest : public tHeapCheckedTest {
 protected:
  void SetUp() override {
    tHeapCheckedTest::SetUp();
    document = makeDocument();
    ASSERT_TRUE(document);
  }
  void TearDown() override {
    document.reset();
    tHeapCheckedTest::TearDown();
  }
  tDocumentPtr document;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class tTempFolder {
 public:
  tTempFolder();
  ~tTempFolder();
  const std::filesystem::path& path() const { return _path; }
  // Writes the bytes as they are (binary) and gives the file's path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path _path;
};

}  // namespace nQVTest
