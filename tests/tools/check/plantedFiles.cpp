/*
 * Holds a shared table of small INI texts, each with the chassis to try and what initializing it
 * does: send an address or record an error. Outcomes are plain strings built by the two helpers
 * here, so that tests can compare them with what the harness did. One test suite runs each row
 * through the harness, check and fix; another takes only the text and asks whether check, the
 * chassis listing and the server name the same chassis. A row added here therefore runs in both.
 */
#include "tests/tools/check/plantedFiles.h"

#include "systemFile/systemFileRule.h"

namespace nQVTest {

// The status comes from the rule's own constant, so a changed code needs no edit in the rows. This
// string is built during static initialization, and plantedFiles() copies it into rows, so that
// function must not be called from another file's static initializer, which may run first.
const std::string kRecords = "records " + std::to_string(nQVSystemFile::kErrAddressMissing);

// The address has to follow the prefix unchanged: a test gets it back by dropping sends("").size()
// characters, 6 of them, from the outcome.
std::string sends(const std::string& address) { return "sends " + address; }

// The table is built on the first call and never destroyed, so the reference stays valid to the
// end of the program, whatever the order of static destruction.
const std::vector<tPlanted>& plantedFiles() {
  static const auto* const planted = new std::vector<tPlanted>{
      tPlanted{"aValidContinuationRun",
               "[Chassis1Slot1]\nAddressInfo Line1 = PCI::4::\nAddressInfo Line2 = 0::0;up\n", 1,
               sends("PCI::4::0::0")},
      tPlanted{"aHashInAValueThatIsNoAddress",
               "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0;# upstream\nNote = port #4\n", 1,
               sends("PCI::4::0::0")},
      tPlanted{"aChassisWithItsSlot1",
               "[Chassis1]\nModel = 7730\n[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
               sends("PCI::4::0::0")},
      tPlanted{"theSameValueRepeated",
               "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\nAddressInfo = PCI::4::0::0\n", 1,
               sends("PCI::4::0::0"), "repeated-item", 3},
      tPlanted{"aHashCommentAfterTheAddress",
               "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0 # upstream port\n", 1,
               sends("PCI::4::0::0 # upstream port"), "address-chars", 2},
      tPlanted{"aNoBreakSpaceBeforeTheCut", "[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\xA0;up\n",
               1, sends("PCI::4::0::0\xA0"), "address-chars", 2},
      tPlanted{"aBackslashMeantToContinue", "[Chassis1Slot1]\nAddressInfo = PCI::4::\\\n 0::0\n", 1,
               sends("PCI::4::\\"), "address-chars", 2},
      tPlanted{"theAddressInQuotesBeforeAComment",
               "[Chassis1Slot1]\nAddressInfo = \"PCI::4::0::0\" ;upstream\n", 1,
               sends("\"PCI::4::0::0\" "), "address-chars", 2},
      tPlanted{"aPieceOutOfItsRun",
               "[Chassis1Slot1]\nAddressInfo Line1 = PCI::4::\nModel = 7730\n"
               "AddressInfo Line2 = 0::0\n",
               1, sends("PCI::4::"), "broken-run", 4},
      tPlanted{"theSecondPieceBeforeTheFirst",
               "[Chassis1Slot1]\nAddressInfo Line2 = 0::0\nAddressInfo Line1 = PCI::4::\n", 1,
               sends("PCI::4::"), "broken-run", 2},
      tPlanted{"aLowerCaseLine",
               "[Chassis1Slot1]\nAddressInfo line1 = PCI::4::\nAddressInfo line2 = 0::0\n", 1,
               kRecords, "near-miss-tag", 2},
      tPlanted{"aSpaceBeforeThePieceNumber",
               "[Chassis1Slot1]\nAddressInfo Line1 = PCI::4::\nAddressInfo Line 2 = 0::0\n", 1,
               sends("PCI::4::"), "near-miss-tag", 3},
      tPlanted{"aLoneSecondPiece", "[Chassis1Slot1]\nAddressInfo Line2 = PCI::4::0::0\n", 1,
               kRecords, "near-miss-tag", 2},
      tPlanted{"twoHeadersOnOneLine", "[Chassis2] [Chassis2Slot1]\nAddressInfo = PCI::4::0::0\n", 2,
               kRecords, "missing-slot1", 1},
      tPlanted{"aHeaderThatLostItsBracket",
               "[Chassis1]\nModel = 7730\n[Chassis1Slot1\nAddressInfo = PCI::4::0::0\n", 1,
               kRecords, "missing-slot1", 1},
      tPlanted{"theOnlyHeaderLostItsBracket", "[Chassis1Slot1\nAddressInfo = PCI::4::0::0\n", 1,
               kRecords, "missing-slot1", 1},
      tPlanted{"theItemsBeforeAnyHeader", "AddressInfo = PCI::4::0::0\n[Chassis1]\nModel = 7730\n",
               1, kRecords, "missing-slot1", 2},
      tPlanted{"theAddressUnderAnotherSlot", "[Chassis1Slot2]\nAddressInfo = PCI::4::0::0\n", 1,
               kRecords, "missing-slot1", 1},
      tPlanted{"theSlot1HeaderDeleted",
               "[Chassis1]\nModel = 7730\n; slot 1\nAddressInfo = PCI::4::0::0\n", 1, kRecords,
               "missing-slot1", 1},
      tPlanted{"aBlockPastedUnderTheWrongNumber",
               "[Chassis1]\nModel = 7730\n[Chassis2]\nModel = 7730\n[Chassis1Slot1]\n"
               "AddressInfo = PCI::4::0::0\n[Chassis1Slot1]\nAddressInfo = PCI::22::0::0\n",
               2, kRecords, "missing-slot1", 3},
      tPlanted{"theAddressUnderTheWrongNumber",
               "[Chassis1]\nModel = 7730\n[Chassis0Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
               kRecords, "missing-slot1", 1},
      tPlanted{"aFileSavedTwiceWithAMark",
               "\xEF\xBB\xBF\xEF\xBB\xBF[Chassis1Slot1]\nAddressInfo = PCI::4::0::0\n", 1, kRecords,
               "stray-bom", 1},
      tPlanted{"aFileJoinedAfterALineWithoutItsEnd",
               "[System]\nName = rack\xEF\xBB\xBF[Chassis2Slot1]\nAddressInfo = PCI::4::0::0\n", 2,
               kRecords, "stray-bom", 2},
      tPlanted{"aMarkBeforeTheAddressTag",
               "[Chassis1Slot1]\n\xEF\xBB\xBF"
               "AddressInfo = PCI::4::0::0\n",
               1, kRecords, "stray-bom", 2},
      tPlanted{"aNumberWithALeadingZero",
               "[Chassis1]\nModel = 7730\n[Chassis01Slot1]\nAddressInfo = PCI::4::0::0\n", 1,
               kRecords, "missing-slot1", 1}};
  return *planted;
}

}  // namespace nQVTest
