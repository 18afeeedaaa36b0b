// What check found about each chassis of one file, for the commands that
// list and compare chassis: which chassis the file describes, the near
// misses check names for each, and where Windows' profile functions read a
// chassis's address otherwise than the component. All of it is taken from
// the findings of a finished account, so that these commands and check
// never tell two stories of one file.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/finding.h"

namespace nQVIni {

// A name of the file that plainly means what a chassis looks up.
struct tNearMissName {
  int32_t line;
  const char* text;  // the document's: a section's name or an item's tag
  bool isSection;    // else a tag of the chassis's section
};

// A chassis the file describes, with check's near misses for it in line order.
struct tDescribedChassis {
  uint32_t chassis;
  std::vector<tNearMissName> nearMisses;
};

// The AddressInfo value that Windows' profile functions read for a chassis.
struct tProfileRead {
  bool otherwise = false;  // check knows they read otherwise than the component
  bool found = false;      // they read a value at all
  int32_t line = iniNoLine;
  tExcerpt value;
};

// Two readings give the same value (both none, or equal texts).
bool sameValue(const tProfileRead& a, const tProfileRead& b);

class tChassisFindings {
 public:
  // `account` finished on its document; both must outlive this.
  explicit tChassisFindings(const tCheckAccount& account);
  tChassisFindings(const tChassisFindings&) = delete;
  tChassisFindings& operator=(const tChassisFindings&) = delete;

  // Every number with a section its initialization reads, and every number
  // that a finding names (a near miss, a chassis described elsewhere), in
  // number order.
  const std::vector<tDescribedChassis>& described() const { return _described; }
  // What the profile functions read where the component gets `outcome`.
  tProfileRead profileRead(const tChassisOutcome& outcome) const;

 private:
  void describe(uint32_t chassis, const tNearMissName* nearMiss);
  // What they read of the items the loader reads under the tag itself.
  tProfileRead plainRead(const tChassisOutcome& outcome) const;
  void index(const tFinding& finding);

  const tCheckAccount& _account;
  std::vector<tDescribedChassis> _described;
  std::unordered_map<uint32_t, size_t> _placeOf;  // in _described, until it is sorted
  // Of each section repeated, the line of its first repeated header: the
  // profile functions see none of its items from there on.
  std::unordered_map<const tIniSection*, int32_t> _firstRepeat;
  // Of each section, the first line of a header that they read under
  // another name: where that is its first header, they see none of its
  // items up to its first repeated header.
  std::unordered_map<const tIniSection*, int32_t> _renamed;
  // The items that continuation runs became, which the profile functions
  // never see under the joined tag; for each found by the lookups while the
  // section holds its tag twice, the other one.
  std::unordered_set<const tIniItem*> _joined;
  std::unordered_map<const tIniItem*, const tIniItem*> _otherOfJoined;
  // The lines whose value keeps single quotes that the profile functions strip.
  std::unordered_set<int32_t> _quotedLines;
  // Of each section, the first line "AddressInfo =" with nothing after it,
  // which the loader drops and the profile functions read as "".
  std::unordered_map<const tIniSection*, int32_t> _emptyAddress;
};

}  // namespace nQVIni
