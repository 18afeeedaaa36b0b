#include "tools/qvini/chassis/qviniDiff.h"

#include <cstring>
#include <ostream>
#include <string>

#include "systemFile/systemFileRule.h"
#include "tools/qvini/chassis/chassisJson.h"
#include "tools/qvini/chassis/chassisText.h"
#include "tools/qvini/chassis/fileChassis.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/analysis/fileLoad.h"
#include "tools/qvini/analysis/loadFailure.h"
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

// Loaded, or refused with an outcome of its own: either way it compares.
bool loaded(const tFileChassis& file, const std::string& path, std::ostream& err) {
  if (file.result() == 0 || file.refused()) return true;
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

// One chassis that `file` describes, against what every chassis records
// from the other file, which the loader refused: it always changes.
void compareRefused(const tChassisEntry& entry, int32_t refusal, bool refusedIsNew, bool writesJson,
                    std::ostream& out) {
  const uint32_t chassis = entry.outcome.chassis;
  if (writesJson) {
    writeObjectLine(out, [&](tJsonObjectWriter& object) {
      writeJsonValue(object.key("chassis"), chassis);
      writeJsonValue(object.key("changed"), true);
      writeJsonValue(object.key("profileChanged"), false);
      tJsonObjectWriter old(object.key("old"));
      if (refusedIsNew)
        writeOutcomeMembers(old, entry);
      else
        writeRefusedMembers(old, refusal);
      old.close();
      tJsonObjectWriter now(object.key("new"));
      if (refusedIsNew)
        writeRefusedMembers(now, refusal);
      else
        writeOutcomeMembers(now, entry);
      now.close();
    });
    return;
  }
  const std::string refused = refusedWords(refusal);
  out << shownLine("chassis " + std::to_string(chassis) + ": " +
                   (refusedIsNew ? outcomeWords(entry, kOld) + " -> " + refused
                                 : refused + " -> " + outcomeWords(entry, kNew)))
      << "\n";
}

// One file refused and the other loaded: each chassis of the loaded one
// goes to or comes from what the refusal records, and so does every other
// chassis, from the records of no section; where the loaded file describes
// none, one line says so.
int diffRefused(const tFileChassis& loadedFile, int32_t refusal, bool refusedIsNew, bool writesJson,
                std::ostream& out) {
  for (size_t i = 0; i < loadedFile.describedCount(); ++i)
    compareRefused(loadedFile.described(i), refusal, refusedIsNew, writesJson, out);
  if (loadedFile.describedCount() == 0 && !writesJson) {
    const std::string none = "records " + std::to_string(nQVSystemFile::kErrAddressMissing) +
                             ": the file describes no chassis";
    const std::string refused = refusedWords(refusal);
    out << shownLine("every chassis: " +
                     (refusedIsNew ? none + " -> " + refused : refused + " -> " + none))
        << "\n";
  }
  return kExitDiffChanged;
}

}  // namespace

int runDiff(const tQviniOptions& options, bool verbose, std::ostream& out, std::ostream& err) {
  const std::string& oldPath = options.positional[0];
  const std::string& newPath = options.positional[1];
  const tFileChassis before(options, oldPath);
  const tFileChassis after(options, newPath);
  const bool oldLoaded = loaded(before, oldPath, err);
  if (!loaded(after, newPath, err) || !oldLoaded) return kExitDiffTrouble;
  if (before.refused() && after.refused()) {
    // Every chassis records the same before and after.
    if (verbose && !options.writesJson)
      out << shownLine("every chassis: unchanged: " + refusedWords(after.result())) << "\n";
    return kExitSuccess;
  }
  if (before.refused()) return diffRefused(after, before.result(), false, options.writesJson, out);
  if (after.refused()) return diffRefused(before, after.result(), true, options.writesJson, out);
  // The chassis of both files, merged in number order.
  bool changed = false;
  size_t o = 0;
  size_t n = 0;
  while (o < before.describedCount() || n < after.describedCount()) {
    const bool inOld = o < before.describedCount();
    const bool inNew = n < after.describedCount();
    const uint32_t oldChassis = inOld ? before.describedChassis(o) : UINT32_MAX;
    const uint32_t newChassis = inNew ? after.describedChassis(n) : UINT32_MAX;
    const bool takesOld = inOld && (!inNew || oldChassis <= newChassis);
    const bool takesNew = inNew && (!inOld || newChassis <= oldChassis);
    const uint32_t chassis = takesOld ? oldChassis : newChassis;
    const tChassisEntry was = takesOld ? before.described(o++) : before.entryOf(chassis);
    const tChassisEntry is = takesNew ? after.described(n++) : after.entryOf(chassis);
    if (compare(was, is, verbose, options.writesJson, out)) changed = true;
  }
  return changed ? kExitDiffChanged : kExitSuccess;
}

}  // namespace nQVIni
