// Feeds files through every tier of qvini fix and checks the fix property
// (tests/tools/fix/fixProperty.h): no tier refuses the file or fails to
// settle, the safe and unsafe tiers keep the component's lookups, and a
// second run changes nothing.
//
// Input: byte 0 the document's settings (syntax flags in the low 4 bits,
// bit 4 --no-merge, bit 5 --case-sensitive); byte 1 odd: the rest is a
// recipe of lines that people write and get wrong, even: the rest is the
// file itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzzCheck.h"
#include "tests/tools/fix/fixProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string file = (data[1] & 1) != 0
                               ? nQVTest::generatedSystemFile(data + 2, size - 2)
                               : std::string(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string fault = nQVTest::fixPropertyFault(file, nQVTest::fixSettingsOf(data[0]));
  if (!fault.empty()) {
    std::fprintf(stderr, "the fix property breaks: %s\non the file:\n", fault.c_str());
    for (const char c : file) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (byte == '\n' || (byte >= 0x20 && byte < 0x7F && byte != '\\'))
        std::fputc(byte, stderr);
      else
        std::fprintf(stderr, "\\x%02X", byte);
    }
    std::fputc('\n', stderr);
    std::abort();
  }
  return 0;
}
