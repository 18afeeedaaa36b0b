/*
 * Loads the file named by the first operand and prints a line per chassis it describes, as words
 * or as a JSON object. A refused file gives a single line for every chassis and success, while
 * other load failures go to `err` with a failing exit code. A loaded file that describes no
 * chassis prints nothing and still succeeds.
 */
#include "tools/qvini/chassis/qviniChassis.h"

#include <ostream>
#include <string>

#include "tools/qvini/chassis/chassisJson.h"
#include "tools/qvini/chassis/chassisText.h"
#include "tools/qvini/chassis/fileChassis.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/analysis/fileLoad.h"
#include "tools/qvini/analysis/loadFailure.h"
#include "tools/qvini/qviniExit.h"

namespace nQVIni {

int runChassis(const tQviniOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& path = options.positional[0];
  const tFileChassis file(options, path);
  // Asked before the plain test of the result below: a refused file has a non-zero result too and
  // would end there as an error.
  if (file.refused()) {
    // What every chassis gets from the file, as a textconv filter has to
    // show it: an outcome, not an error.
    if (options.writesJson)
      writeObjectLine(out, [&](tJsonObjectWriter& object) {
        writeJsonValue(object.key("chassis"), nullptr);
        writeRefusedMembers(object, file.result());
      });
    else
      out << shownLine("every chassis " + refusedWords(file.result())) << "\n";
    return kExitSuccess;
  }
  if (file.result() != 0) {
    err << "qvini: " << shownPath(path == kStandardInput ? kStandardInputName : path) << ": "
        << loadFailure(file.result()) << "\n";
    return kExitFailed;
  }
  for (size_t i = 0; i < file.describedCount(); ++i) {
    const tChassisEntry entry = file.described(i);
    if (options.writesJson) {
      writeObjectLine(out, [&](tJsonObjectWriter& object) {
        writeJsonValue(object.key("chassis"), entry.outcome.chassis);
        writeOutcomeMembers(object, entry);
      });
    } else {
      out << shownLine("chassis " + std::to_string(entry.outcome.chassis) + ": " +
                       outcomeWords(entry, "line "))
          << "\n";
    }
  }
  return kExitSuccess;
}

}  // namespace nQVIni
