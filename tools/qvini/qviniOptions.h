// What qvini's command line asks for: the document's settings before the
// load, check's output options, and the files (with SECTION and TAG for get).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/loadSettings.h"
#include "tools/qvini/selection/runSelection.h"

namespace nQVIni {

struct tQviniOptions {
  tLoadSettings load;         // the document's settings before the load
  bool writesJson = false;    // check: one JSON object per line
  bool writesSarif = false;   // check: one SARIF log
  bool writesGithub = false;  // check: GitHub Actions' workflow commands
  bool quiet = false;         // check: notes counted, not printed
  bool bringUp = false;       // fix: the bring-up tier too
  bool unsafe = false;        // fix: the unsafe tier too
  bool writesDiff = false;    // fix: a unified diff, nothing written
  bool checksOnly = false;    // fix: says whether it would change a file, writes nothing
  bool keepsBackup = false;   // fix: the file as it was stays beside it
  std::string backupSuffix;   // under its name and this
  bool exitZero = false;      // check, fix: findings left do not fail the run
  bool statistics = false;    // check, fix: a count per kind instead of the findings
  nSelection::tSelectionOptions selection;  // check, fix, lsp: the kinds reported
  // check, fix: the kinds reported for each file, by position, once the
  // configs are read; empty for all kinds.
  std::vector<nSelection::tKindSet> reportedKinds;
  // Those of the file at `position` among the positional words.
  nSelection::tKindSet kindsOfFile(size_t position) const {
    return reportedKinds.empty() ? nSelection::allKinds() : reportedKinds[position];
  }
  uint64_t refuseAllocation = 0;  // the library's heap request to refuse, 0 for none
  std::vector<std::string> positional;
};

}  // namespace nQVIni
