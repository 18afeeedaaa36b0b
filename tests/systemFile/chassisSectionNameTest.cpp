// The reading of a chassis's section names against the INI library's own
// lookup: a name is chassis N's slot-1 section exactly when the lookup of
// the name the hook formats for N finds it, and the chassis's own section
// and its other slots' are found by their plain names the same way.
#include "systemFile/chassisSectionName.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ini/iniTestSupport.h"

namespace {

using nQVSystemFile::chassisSectionOf;
using nQVSystemFile::sectionNameOf;
using nQVSystemFile::tChassisSectionKind;
using nQVSystemFile::tChassisSectionName;
using tKind = tChassisSectionKind;

struct tNameCase {
  const char* header;  // the text between the brackets of a header line
  int32_t caseSensitive;
  tKind kind;
  uint32_t chassis;
  // The name that the lookup is asked: for slot 1 the one the hook formats
  // for `chassis`; it finds the section exactly when `kind` is not kNone.
  std::string lookup;
};
void PrintTo(const tNameCase& c, std::ostream* out) {
  *out << '"' << c.header << "\" caseSensitive " << c.caseSensitive;
}

class tChassisSectionNameTest : public nQVTest::tDocumentTest,
                                public ::testing::WithParamInterface<tNameCase> {};

TEST_P(tChassisSectionNameTest, readsANameAsTheLookupFindsIt) {
  const tNameCase& c = GetParam();
  document->caseSensitive = c.caseSensitive;
  ASSERT_EQ(nQVTest::parseText(document.get(), "[" + std::string(c.header) + "]\n"), 0);
  const tIniSection* section = iniSectionAt(document->sections, 1);
  ASSERT_NE(section, nullptr);

  const tChassisSectionName read = chassisSectionOf(section->name, c.caseSensitive);
  EXPECT_EQ(read.kind, c.kind);
  EXPECT_EQ(read.chassis, c.kind == tKind::kNone ? 0 : c.chassis);
  EXPECT_EQ(iniFindSection(document.get(), c.lookup.c_str()),
            c.kind == tKind::kNone ? nullptr : section)
      << "the lookup of " << c.lookup;
}

// The name chassis N's initialization looks up.
std::string slot1(uint32_t chassis) { return sectionNameOf(chassis); }

INSTANTIATE_TEST_SUITE_P(
    names, tChassisSectionNameTest,
    ::testing::Values(
        // The numbers: 0, the largest, past it, and leading zeros.
        tNameCase{"Chassis1Slot1", 0, tKind::kSlot1, 1, slot1(1)},
        tNameCase{"Chassis0Slot1", 0, tKind::kSlot1, 0, slot1(0)},
        tNameCase{"Chassis4294967295Slot1", 0, tKind::kSlot1, 4294967295U, slot1(4294967295U)},
        tNameCase{"Chassis4294967296Slot1", 0, tKind::kNone, 0, slot1(4294967295U)},
        tNameCase{"Chassis99999999999Slot1", 0, tKind::kNone, 0, slot1(4294967295U)},
        tNameCase{"Chassis01Slot1", 0, tKind::kNone, 0, slot1(1)},
        tNameCase{"Chassis00Slot1", 0, tKind::kNone, 0, slot1(0)},
        tNameCase{"Chassis01", 0, tKind::kNone, 0, "Chassis1"},
        tNameCase{"ChassisSlot1", 0, tKind::kNone, 0, slot1(0)},
        // Case, and white space around the name and inside it.
        tNameCase{"CHASSIS7slot1", 0, tKind::kSlot1, 7, slot1(7)},
        tNameCase{"CHASSIS7slot1", 1, tKind::kNone, 0, slot1(7)},
        tNameCase{"Chassis7Slot1", 1, tKind::kSlot1, 7, slot1(7)},
        tNameCase{"  Chassis7Slot1\t", 1, tKind::kSlot1, 7, slot1(7)},
        tNameCase{"Chassis 7Slot1", 0, tKind::kNone, 0, slot1(7)},
        tNameCase{"Chassis7 Slot1", 0, tKind::kNone, 0, slot1(7)},
        tNameCase{"Chassis7Slot 1", 0, tKind::kNone, 0, slot1(7)},
        tNameCase{"Xhassis7Slot1", 0, tKind::kNone, 0, slot1(7)},
        // The slot: another one, slot 1 written with zeros, none, and text after it.
        tNameCase{"Chassis2Slot2", 0, tKind::kOtherSlot, 2, "Chassis2Slot2"},
        tNameCase{"chassis2slot10", 0, tKind::kOtherSlot, 2, "Chassis2Slot10"},
        tNameCase{"Chassis2Slot002", 0, tKind::kOtherSlot, 2, "Chassis2Slot002"},
        tNameCase{"Chassis2Slot0", 0, tKind::kOtherSlot, 2, "Chassis2Slot0"},
        tNameCase{"Chassis2Slot2", 1, tKind::kOtherSlot, 2, "Chassis2Slot2"},
        tNameCase{"Chassis2slot2", 1, tKind::kNone, 0, "Chassis2Slot2"},
        tNameCase{"Chassis2Slot01", 0, tKind::kNone, 0, slot1(2)},
        tNameCase{"Chassis2Slot", 0, tKind::kNone, 0, slot1(2)},
        tNameCase{"Chassis2Slot1x", 0, tKind::kNone, 0, slot1(2)},
        tNameCase{"Chassis2Slot1 Slot1", 0, tKind::kNone, 0, slot1(2)},
        tNameCase{"Chassis2Bay1", 0, tKind::kNone, 0, slot1(2)},
        // The chassis's own section.
        tNameCase{"Chassis3", 0, tKind::kChassis, 3, "Chassis3"},
        tNameCase{"chassis3", 0, tKind::kChassis, 3, "Chassis3"},
        tNameCase{"chassis3", 1, tKind::kNone, 0, "Chassis3"},
        tNameCase{"Chassis3x", 0, tKind::kNone, 0, "Chassis3"}));

// Names the loader never stores untrimmed, as a caller may hold them (a
// header's text that the loader skipped): the comparison of the lookups
// decides about white space at the ends.
TEST(tChassisSectionNameText, whiteSpaceAtTheEndsCountsOnlyWhenNamesCompareByBytes) {
  for (const int32_t caseSensitive : {0, 1}) {
    for (const char* name :
         {" Chassis5Slot1", "Chassis5Slot1 \t", " Chassis5 ", "\tChassis5Slot6 "}) {
      const tChassisSectionName read = chassisSectionOf(name, caseSensitive);
      EXPECT_EQ(read.namesAChassis(), caseSensitive == 0) << '"' << name << '"';
      if (read.namesAChassis()) {
        EXPECT_EQ(read.chassis, 5U) << name;
      }
    }
    const tChassisSectionName slot1 = chassisSectionOf(" Chassis5Slot1 ", caseSensitive);
    EXPECT_EQ(slot1.isSlot1(),
              iniCompareNames(caseSensitive, " Chassis5Slot1 ", sectionNameOf(5).c_str()) == 0);
  }
}

}  // namespace
