// The fix property (fixProperty.h) over the fuzzers' seeds and over files
// generated as the fix fuzzer generates them, from a fixed sequence of
// recipes: what the fuzzer holds, in every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/fix/fixProperty.h"
#include "tests/tools/fix/fixTestFiles.h"

namespace {

using nQVTest::fixPropertyFault;
using nQVTest::fixSettingsOf;

// A file's bytes as a failure shows them: control bytes escaped.
std::string shown(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == '\n') {
      text += "\\n";
    } else if (u < 0x20 || u >= 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      text += std::string("\\x") + kHex[u >> 4] + kHex[u & 0x0F];
    } else {
      text += c;
    }
  }
  return text;
}

// Both seed folders hold a settings byte, a byte of their own and the file
// (the fix fuzzer's seeds a recipe where that byte is odd).
TEST(FixProperty, holdsOnTheFuzzSeeds) {
  size_t seeds = 0;
  for (const char* folder : {QV_FUZZ_SEEDS_DIR, QV_FIX_FUZZ_SEEDS_DIR}) {
    for (const std::string& name : nQVTest::folderNames(folder)) {
      const std::string input = nQVTest::readBytes(std::string(folder) + "/" + name);
      if (input.size() < 2) continue;
      const auto* data = reinterpret_cast<const uint8_t*>(input.data());
      const bool generated = std::string(folder) == QV_FIX_FUZZ_SEEDS_DIR && (data[1] & 1) != 0;
      const std::string file =
          generated ? nQVTest::generatedSystemFile(data + 2, input.size() - 2) : input.substr(2);
      ++seeds;
      EXPECT_EQ(fixPropertyFault(file, fixSettingsOf(data[0])), "")
          << folder << "/" << name << ": " << shown(file);
    }
  }
  EXPECT_GT(seeds, 10u);
}

// Line ends written twice (CR CR LF, LF CR) among what else a file holds:
// taking out the empty line between each pair's bytes keeps every lookup,
// in every tier and setting.
TEST(FixProperty, holdsWhereALineEndWasWrittenTwice) {
  const std::string files[] = {
      "[Chassis1Slot1]\r\r\nAddressInfo=PCI::4::0::0\r\r\n",
      "[Chassis1Slot1]\n\rAddressInfo Line1=PCI::\n\r\n\rAddressInfo Line2=4::0::0\n\r",
      "[Chassis1Slot1]\r\r\nAddressInfo=PCI::4\r\r\n[Chassis1Slot1]\r\r\nAddressInfo=PCI::5",
      "; [Chassis2Slot1]\n\rAddressInfo=X\n\r[Chassis2Slot1]\r\nk=1\r\n\r\r\n",
      std::string("[S]\r\r\nk=1\0\r\r\nk=2\n\r\r\r\n\n\r\n", 24),
  };
  for (const std::string& file : files)
    for (const uint8_t settings : {0x00, 0x10, 0x2F})
      EXPECT_EQ(fixPropertyFault(file, fixSettingsOf(settings)), "")
          << "settings " << int{settings} << ": " << shown(file);
}

// Recipes of random lines, a few hundred files of each length band.
TEST(FixProperty, holdsOnGeneratedFiles) {
  std::mt19937 random(7730);
  constexpr int kFiles = 3000;
  constexpr int kLongest = 24;
  int faults = 0;
  for (int i = 0; i < kFiles && faults < 5; ++i) {
    std::vector<uint8_t> recipe(1 + random() % kLongest);
    for (uint8_t& byte : recipe) byte = static_cast<uint8_t>(random());
    const uint8_t settings = static_cast<uint8_t>(random() & 0x3F);
    const std::string file = nQVTest::generatedSystemFile(recipe.data(), recipe.size());
    const std::string fault = fixPropertyFault(file, fixSettingsOf(settings));
    if (fault.empty()) continue;
    ++faults;
    ADD_FAILURE() << "settings " << int{settings} << ": " << fault << "\n" << shown(file);
  }
}

}  // namespace
