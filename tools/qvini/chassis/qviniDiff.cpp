/*
 * Compares what two files make of each chassis that either describes. Both files are loaded first;
 * their chassis lists are then merged by number, and each pair of entries goes to compare, which
 * prints the difference and says whether there was one. The exit status sums up those answers.
 * Initialization's outcome and the profile functions' value are judged separately, so a chassis
 * can change in one and not in the other.
 */
#include "tools/qvini/chassis/qviniDiff.h"

#include <cstring>
#include <ostream>
#include <string>

#include "tools/qvini/chassis/chassisJson.h"
#include "tools/qvini/chassis/chassisText.h"
#include "tools/qvini/chassis/fileChassis.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/qviniCheck.h"
#include "tools/qvini/qviniExit.h"

namespace nQVIni {

namespace {

const char kOld[] = "OLD:";
const char kNew[] = "NEW:";

// Initialization does the same: the same error, or the same address sent.
bool sameOutcome(const tChassisOutcome& a, const tChassisOutcome& b) {
  if (a.status != b.status) return false;
  if (!a.sends()) return true;
  // The lengths are compared first, so memcmp reads no further than both addresses reach.
  return a.addressLength == b.addressLength &&
         std::memcmp(a.item->value, b.item->value, a.addressLength) == 0;
}

bool loaded(const tFileChassis& file, const std::string& path, std::ostream& err) {
  if (file.result() == 0) return true;
  err << "qvini: " << shownPath(path == kStandardInput ? kStandardInputName : path) << ": "
      << loadFailure(file.result()) << "\n";
  return false;
}

// One chassis of either file, OLD against NEW; true when it changes.
bool compare(const tChassisEntry& before, const tChassisEntry& after, bool verbose, bool writesJson,
             std::ostream& out) {
  const bool outcomeChanged = !sameOutcome(before.outcome, after.outcome);
  // Where both read as the component does, its line says it all.
  const bool profileChanged = (before.profile.otherwise || after.profile.otherwise) &&
                              !sameValue(before.profile, after.profile);
  const bool changed = outcomeChanged || profileChanged;
  // Unchanged chassis are passed over in silence unless the caller asked for them.
  if (!changed && !verbose) return false;
  const uint32_t chassis = after.outcome.chassis;
  if (writesJson) {
    writeObjectLine(out, [&](tJsonObjectWriter& object) {
      writeJsonValue(object.key("chassis"), chassis);
      // "changed" speaks of the outcome alone, while the value returned also counts a changed
      // profile read.
      writeJsonValue(object.key("changed"), outcomeChanged);
      writeJsonValue(object.key("profileChanged"), profileChanged);
      // The nested writers share the outer one's stream, so "old" must be closed before "new"
      // begins.
      tJsonObjectWriter old(object.key("old"));
      writeOutcomeMembers(old, before);
      old.close();
      tJsonObjectWriter now(object.key("new"));
      writeOutcomeMembers(now, after);
      now.close();
    });
    return changed;
  }
  const std::string head = "chassis " + std::to_string(chassis) + ": ";
  // Both this line and the next may be printed for one chassis, when its outcome and its profile
  // read have each changed.
  if (outcomeChanged)
    out << shownLine(head + outcomeWords(before, kOld) + " -> " + outcomeWords(after, kNew))
        << "\n";
  if (profileChanged)
    out << shownLine(head + "Windows' profile functions read " + profileWords(before, kOld) +
                     " -> " + profileWords(after, kNew))
        << "\n";
  if (!changed) out << shownLine(head + "unchanged: " + outcomeWords(after, kNew)) << "\n";
  return changed;
}

}  // namespace

int runDiff(const tQviniOptions& options, bool verbose, std::ostream& out, std::ostream& err) {
  const std::string& oldPath = options.positional[0];
  const std::string& newPath = options.positional[1];
  const tFileChassis before(options, oldPath);
  const tFileChassis after(options, newPath);
  // Kept in a variable rather than tested at once, so that when neither file loads both are
  // reported, OLD first.
  const bool oldLoaded = loaded(before, oldPath, err);
  if (!loaded(after, newPath, err) || !oldLoaded) return kExitDiffTrouble;
  // The chassis of both files, merged in number order.
  bool changed = false;
  size_t o = 0;
  size_t n = 0;
  // A merge of two ascending lists: with chassis 1 and 3 in OLD and 2 and 3 in NEW, it compares 1,
  // 2 and then 3 once. Every round takes from at least one list, so the loop ends.
  while (o < before.describedCount() || n < after.describedCount()) {
    const bool inOld = o < before.describedCount();
    const bool inNew = n < after.describedCount();
    // UINT32_MAX merely fills the place of a list that is used up. It could also be a chassis
    // number, so the choice below rests on inOld and inNew as well.
    const uint32_t oldChassis = inOld ? before.describedChassis(o) : UINT32_MAX;
    const uint32_t newChassis = inNew ? after.describedChassis(n) : UINT32_MAX;
    // Equal numbers make both this and takesNew true, which moves both lists on together.
    const bool takesOld = inOld && (!inNew || oldChassis <= newChassis);
    const bool takesNew = inNew && (!inOld || newChassis <= oldChassis);
    const uint32_t chassis = takesOld ? oldChassis : newChassis;
    // A file that does not describe the chassis still gets an entry, from entryOf, so that its
    // side shows what initialization would do there.
    const tChassisEntry was = takesOld ? before.described(o++) : before.entryOf(chassis);
    const tChassisEntry is = takesNew ? after.described(n++) : after.entryOf(chassis);
    // The call is made for each chassis even after a change was found, because compare also
    // prints.
    if (compare(was, is, verbose, options.writesJson, out)) changed = true;
  }
  return changed ? kExitDiffChanged : kExitSuccess;
}

}  // namespace nQVIni
