/*
 * Loads a file once and answers for its chassis by joining three things: the lookup's outcome, the
 * findings' near misses and the profile read made for that outcome. The lookup and the findings
 * are made after a successful load alone, so result() has to be checked before the calls that use
 * them.
 */
#include "tools/qvini/chassis/fileChassis.h"

#include "tools/qvini/analysis/commandLoad.h"

namespace nQVIni {

tFileChassis::tFileChassis(const tQviniOptions& options, const std::string& path)
    : _analysis(analyseFile(path, options.load)) {
  if (!_analysis->loaded()) {
    _refused = isRefusedFile(path, _analysis->result());
    return;
  }
  _lookup = std::make_unique<tChassisLookup>(_analysis->document());
  _findings = std::make_unique<tChassisFindings>(_analysis->account());
}

tChassisEntry tFileChassis::described(size_t position) const {
  const tDescribedChassis& chassis = _findings->described()[position];
  const tChassisOutcome outcome = _lookup->outcomeOf(chassis.chassis);
  // The entry points into this object and its findings, so it must not outlive the tFileChassis.
  return {outcome, &chassis, _findings->profileRead(outcome), this};
}

tChassisEntry tFileChassis::entryOf(uint32_t chassis) const {
  const tChassisOutcome outcome = _lookup->outcomeOf(chassis);
  return {outcome, nullptr, _findings->profileRead(outcome), this};
}

int32_t tFileChassis::editorLine(int32_t line) const {
  return line == iniNoLine ? iniNoLine
                           : editorPosition(_analysis->account(), _analysis->lines(), line).line;
}

int32_t tChassisEntry::line(int32_t loaderLine) const { return file->editorLine(loaderLine); }

}  // namespace nQVIni
