// Where the harness writes what happened: one line per thing, either as
// text for people or, with --json, as one JSON object per line.
#pragma once
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iControlParameterBlock.h"

namespace nQVHost {

class tReport {
 public:
  tReport(std::ostream& out, bool json) : _out(out), _json(json) {}

  bool json() const { return _json; }
  // Writes the object in JSON mode and the text otherwise.
  void line(const nlohmann::ordered_json& object, const std::string& text);
  // Text-only lines: progress that the JSON form leaves out.
  void note(const std::string& text);

  void request(uint32_t request, const nQVDRV100::iControlParameterBlock* input,
               const nQVDRV100::iControlParameterBlock* output);
  void status(const nQVDIAG100::tStatus2& status);

 private:
  std::ostream& _out;
  bool _json;
};

// A block's values in write order, as {"string": ...} and {"u32": ...}.
nlohmann::ordered_json blockValues(const nQVDRV100::iControlParameterBlock* block);

}  // namespace nQVHost
