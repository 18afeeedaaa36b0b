// qvini fix: the safe fixes of each file applied in passes, each pass
// judged by its rule on a new load, the file written back soundly; then
// what was fixed and why, the findings left, and "N fixed, M left".
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/fix/fixPasses.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/loadSettings.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/qviniOptions.h"
#include "tools/qvini/selection/kindSet.h"

namespace nQVIni {

class tAnalysis;

// A fix as applied, for its line of output: where it stood in the bytes
// of its pass.
struct tAppliedFix {
  tFindingId kind;
  nFix::tPosition at;
  std::string title;
};

// The tiers applied besides the safe one.
struct tFixTiers {
  bool bringUp = false;
  bool unsafe = false;
  // The kinds the run reports: a finding left out or silenced is not fixed.
  nSelection::tKindSet kinds = nSelection::allKinds();
};

// The work on one file's bytes: the safe passes, then those of each tier
// asked for, in turn and again until none finds a fix, as one outcome on
// the original bytes. The language server's "fix all" is the safe tier's.
// `analysisOfOutcome`, when given, receives the analysis of the outcome's
// bytes that the last passes made.
nFix::tFixStatus fixBytes(const std::string& bytes, const tLoadSettings& settings,
                          const tFixTiers& tiers, nFix::tFixOutcome& outcome,
                          std::vector<tAppliedFix>& applied,
                          std::unique_ptr<tAnalysis>* analysisOfOutcome = nullptr);

// `wroteAFile`: some file was replaced, for what a lost output must say.
int runFix(const tQviniOptions& options, std::ostream& out, std::ostream& err, bool& wroteAFile);

}  // namespace nQVIni
