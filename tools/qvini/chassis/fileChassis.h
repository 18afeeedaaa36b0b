// One file's chassis as the component and check see them: the file's one
// analysis, and for each chassis what initializing it
// makes of the document (check's per-chassis outcome), the near misses
// check names for it and what Windows' profile functions read there. The
// lines it names are numbered as an editor numbers them, as check's are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/qvini/analysis/tAnalysis.h"
#include "tools/qvini/check/chassisFindings.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

class tFileChassis;

struct tChassisEntry {
  tChassisOutcome outcome;
  const tDescribedChassis* described;  // null where the file does not describe it
  tProfileRead profile;
  const tFileChassis* file;  // the one the entry is of
  // A line the entry holds (the loader's) as an editor numbers it.
  int32_t line(int32_t loaderLine) const;
};

class tFileChassis {
 public:
  // Loads `path`, or standard input for kStandardInput, with the options'
  // settings, and checks it.
  tFileChassis(const tQviniOptions& options, const std::string& path);
  tFileChassis(const tFileChassis&) = delete;
  tFileChassis& operator=(const tFileChassis&) = delete;

  // The load's result; the rest only after one that succeeded.
  int32_t result() const { return _analysis->result(); }
  // A load that failed on a file that exists: every chassis records it.
  bool refused() const { return _refused; }
  // The chassis the file describes, in number order.
  size_t describedCount() const { return _findings->described().size(); }
  uint32_t describedChassis(size_t position) const {
    return _findings->described()[position].chassis;
  }
  tChassisEntry described(size_t position) const;
  // Any chassis, described or not.
  tChassisEntry entryOf(uint32_t chassis) const;
  // The loader's `line` as an editor numbers it; iniNoLine stays.
  int32_t editorLine(int32_t line) const;

 private:
  std::unique_ptr<tAnalysis> _analysis;
  std::unique_ptr<tChassisLookup> _lookup;
  std::unique_ptr<tChassisFindings> _findings;
  bool _refused = false;
};

}  // namespace nQVIni
