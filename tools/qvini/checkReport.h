// How qvini check prints its findings: GCC's diagnostic format, one JSON
// object per finding, or one SARIF 2.1.0 log for the whole run.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/qvini/checkFinding.h"

namespace nQvini {

enum class tCheckFormat { kText, kJson, kSarif };

class tCheckReport {
 public:
  // `severalFiles`: JSON findings name their file.
  tCheckReport(std::ostream& out, tCheckFormat format, bool quiet, bool severalFiles);
  // The findings of one file, in line order; `result` is its load's.
  void file(const std::string& name, const std::vector<tFinding>& findings, int32_t result);
  // The summary line, or the SARIF log.
  void finish();

  int32_t warnings() const { return _warnings; }
  bool failed() const { return _failed; }

 private:
  void print(const std::string& name, const tFinding& finding);

  std::ostream& _out;
  tCheckFormat _format;
  bool _quiet;
  bool _severalFiles;
  int32_t _warnings = 0;
  int32_t _notes = 0;
  int32_t _result = 0;  // the first failed load's, else 0
  bool _failed = false;
  nlohmann::ordered_json _results = nlohmann::ordered_json::array();  // SARIF
};

// The summary line of the text output: "N warnings, M notes", singular for 1.
std::string summaryLine(int32_t warnings, int32_t notes);

}  // namespace nQvini
