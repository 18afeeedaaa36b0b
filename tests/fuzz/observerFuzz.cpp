// Feeds arbitrary bytes through the INI loader with an observer, and checks
// that the loader's account of the load is what the document holds
// (sections, items, replaced lines, joins, bad lines), and that the document
// is the one a load without an observer gives.
//
// Input: byte 0 syntax flags (low 4 bits), bit 4 duplicates kept apart,
// bit 5 case-sensitive; byte 1 the size of each delivery (0: whole
// buffers); the rest is the file, after any byte-order mark.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ini/ini.h"
#include "tests/fuzz/fuzzCheck.h"
#include "tests/ini/iniAccount.h"
#include "tests/ini/iniDescribe.h"
#include "tests/ini/iniMemorySource.h"

namespace {

tIniDocument* parsed(const std::string& text, uint8_t settings, int32_t chunk,
                     const tIniObserver* observer, int32_t& lines) {
  tIniDocument* document = iniCreateDocument();
  FUZZ_CHECK(document);
  nQVTest::applySettings(document, settings);
  FUZZ_CHECK(nQVTest::parseMemory(document, text, chunk, observer, &lines) == 0);
  return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  const int32_t chunk = data[1] ? data[1] : lineReaderBufferSize;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

  nQVTest::tAccountRecorder recorder;
  int32_t lines = 0;
  tIniDocument* observed = parsed(text, settings, chunk, recorder.observer(), lines);
  const std::string disagreements = recorder.disagreements(observed, lines);
  if (!disagreements.empty()) {
    std::fprintf(stderr, "the account disagrees with the document:\n%s", disagreements.c_str());
    std::abort();
  }
  int32_t plainLines = 0;
  tIniDocument* plain = parsed(text, settings, chunk, nullptr, plainLines);
  FUZZ_CHECK(plainLines == lines);
  FUZZ_CHECK(nQVTest::describeAll(observed) == nQVTest::describeAll(plain));
  iniDisposeDocument(observed);
  iniDisposeDocument(plain);
  return 0;
}
