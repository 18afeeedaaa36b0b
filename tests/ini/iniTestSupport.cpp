/*
 * Creates the documents, loads text into them from memory and gives a test a folder of its own
 * that lasts as long as its tTempFolder object.
 */
#include "tests/ini/iniTestSupport.h"

#include <atomic>
#include <cstring>
#include <fstream>

namespace nQVTest {

tDocumentPtr makeDocument() { return tDocumentPtr(iniCreateDocument()); }

int32_t parseText(tIniDocument* document, const std::string& text, int32_t chunk) {
  return parseMemory(document, text, chunk, nullptr, nullptr);
}

tTempFolder::tTempFolder() {
  static std::atomic<int> gSerial{0};
  std::error_code ignored;
  for (;;) {
    _path = std::filesystem::temp_directory_path() /
            ("qvini-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(std::rand()) + "-" + std::to_string(gSerial++));
    // True only when this call made the folder. A name already taken leads to another draw, so the
    // destructor removes no folder that was there before.
    if (std::filesystem::create_directory(_path, ignored)) break;
  }
}

tTempFolder::~tTempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string tTempFolder::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path file = _path / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

}  // namespace nQVTest
