// What a chassis gets from a file, as the members of a JSON object, for
// qvini chassis --json and qvini diff --json.
#pragma once
#include "tools/qvini/chassis/fileChassis.h"
#include "tools/qvini/jsonBytes.h"

namespace nQVIni {

// "status", "cause", "section", "line", "address", "nearMisses" and
// "profile", into `object`. Texts of the file keep every byte; one longer
// than an excerpt shows its first bytes and its length under KEYLength.
void writeOutcomeMembers(tJsonObjectWriter& object, const tChassisEntry& entry);

}  // namespace nQVIni
