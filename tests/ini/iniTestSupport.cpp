#include "tests/ini/iniTestSupport.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

namespace nIniTest {

tDocumentPtr makeDocument() { return tDocumentPtr(iniCreateDocument()); }

int32_t parseText(tIniDocument* document, const std::string& text, int32_t chunk) {
  tMemorySource source;
  source.bytes = text;
  source.chunk = chunk;
  tLineReader* reader = lineReaderCreateWithCallback(&source, memoryRead);
  if (!reader) return iniErrOutOfMemory;
  const int32_t result = iniParse(document, reader);
  lineReaderDispose(reader);
  return result;
}

std::string describe(const tIniDocument* document) {
  std::ostringstream out;
  for (int32_t s = 1; s <= recordListCount(document->sections); ++s) {
    const tIniSection* section = iniSectionAt(document->sections, s);
    out << "[" << section->name << "]@" << section->line << "\n";
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      out << item->tag << "=" << (item->value ? item->value : "<null>") << "@" << item->line;
      if (item->quote) out << " q=" << item->quote;
      out << "\n";
    }
  }
  return out.str();
}

std::string describeAll(const tIniDocument* document) {
  std::ostringstream out;
  out << describe(document) << "bad@" << document->firstBadLine << " last@"
      << document->lastItemLine << "\n";
  return out.str();
}

tTempFolder::tTempFolder() {
  static std::atomic<int> serial{0};
  std::error_code ignored;
  for (;;) {
    _path = std::filesystem::temp_directory_path() /
            ("qvini-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(std::rand()) + "-" + std::to_string(serial++));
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

}  // namespace nIniTest
