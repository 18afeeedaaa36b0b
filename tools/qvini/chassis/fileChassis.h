// One file's chassis as the component and check see them: the file loaded
// once with check's account, and for each chassis what initializing it
// makes of the document (check's per-chassis outcome), the near misses
// check names for it and what Windows' profile functions read there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/chassisFindings.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/qviniLoad.h"
#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

struct tChassisEntry {
  tChassisOutcome outcome;
  const tDescribedChassis* described;  // null where the file does not describe it
  tProfileRead profile;
};

class tFileChassis {
 public:
  // Loads `path`, or standard input for kStandardInput, with the options'
  // settings, and checks it.
  tFileChassis(const tQviniOptions& options, const std::string& path);
  tFileChassis(const tFileChassis&) = delete;
  tFileChassis& operator=(const tFileChassis&) = delete;

  // The load's result; the rest only after one that succeeded.
  int32_t result() const { return _loaded.result; }
  // The chassis the file describes, in number order.
  size_t describedCount() const { return _findings->described().size(); }
  uint32_t describedChassis(size_t position) const {
    return _findings->described()[position].chassis;
  }
  tChassisEntry described(size_t position) const;
  // Any chassis, described or not.
  tChassisEntry entryOf(uint32_t chassis) const;

 private:
  tCheckAccount _account;
  tLoadedDocument _loaded;
  std::unique_ptr<tChassisLookup> _lookup;
  std::unique_ptr<tChassisFindings> _findings;
};

}  // namespace nQVIni
