#include "tools/qvini/chassis/fileChassis.h"

namespace nQVIni {

tFileChassis::tFileChassis(const tQviniOptions& options, const std::string& path)
    : _account(options.flags, options.caseSensitive ? 1 : 0),
      _loaded(loadObservedKeeping(options, path, _account.observer(), _bytes)) {
  if (_loaded.result != 0) {
    _refused = isRefusedFile(path, _loaded.result);
    return;
  }
  _lines = std::make_unique<nFix::tLineTable>(_bytes);
  _account.finish(*_loaded.document);
  _lookup = std::make_unique<tChassisLookup>(*_loaded.document);
  _findings = std::make_unique<tChassisFindings>(_account);
}

tChassisEntry tFileChassis::described(size_t position) const {
  const tDescribedChassis& chassis = _findings->described()[position];
  const tChassisOutcome outcome = _lookup->outcomeOf(chassis.chassis);
  return {outcome, &chassis, _findings->profileRead(outcome), this};
}

tChassisEntry tFileChassis::entryOf(uint32_t chassis) const {
  const tChassisOutcome outcome = _lookup->outcomeOf(chassis);
  return {outcome, nullptr, _findings->profileRead(outcome), this};
}

int32_t tFileChassis::editorLine(int32_t line) const {
  return line == iniNoLine ? iniNoLine : editorPosition(_account, *_lines, line).line;
}

int32_t tChassisEntry::line(int32_t loaderLine) const { return file->editorLine(loaderLine); }

}  // namespace nQVIni
