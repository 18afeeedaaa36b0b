// What a chassis gets from a file, as the members of a JSON object, for
// qvini chassis --json and qvini diff --json.
#pragma once
#include <ostream>
#include <sstream>

#include "tools/qvini/chassis/fileChassis.h"
#include "tools/qvini/jsonBytes.h"

namespace nQVIni {

// "status", "cause", "section", "line", "address", "nearMisses" and
// "profile", into `object`. Texts of the file keep every byte; one longer
// than an excerpt shows its first bytes and its length under KEYLength.
void writeOutcomeMembers(tJsonObjectWriter& object, const tChassisEntry& entry);

// The same members for every chassis of a file the loader refused with
// `result`: status -50204, cause not-loaded, the loader's "result" and its
// "reason"; null or empty where nothing applies, and "profile" null, as
// check reads nothing of the file.
void writeRefusedMembers(tJsonObjectWriter& object, int32_t result);

// The object that `fill` writes the members of, as one line of `out`, made
// whole before any of it is written: memory that runs out on the way
// leaves no half an object. A string stream would drop the text quietly
// where its memory is refused: it throws instead.
template <class tFill>
void writeObjectLine(std::ostream& out, tFill fill) {
  std::ostringstream line;
  line.exceptions(std::ios::badbit);
  tJsonObjectWriter object(line);
  fill(object);
  object.close();
  line << '\n';
  out << line.str();
}

}  // namespace nQVIni
