// host/output: what the harness prints, as text or JSON lines; below the rest of host/.
// Where the harness writes what happened: one line per thing, either as
// text for people or, with --json, as one JSON object per line. Every line
// the harness prints on standard output is made here.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "host/output/tLoggedMessage.h"
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iControlParameterBlock.h"

namespace nQVHost {

class tReport {
 public:
  tReport(std::ostream& out, bool writesJson) : _out(out), _writesJson(writesJson) {}

  // Progress that the JSON form leaves out.
  void note(const std::string& text);
  // {"error": text}, or "error: text".
  void error(const std::string& text);
  // The error for memory that ran out; makes nothing, so it cannot fail.
  void outOfMemory();

  // What a module's package did, in the order it happened.
  void packageLog(int32_t event);
  void delivery(int32_t event);
  void message(const tLoggedMessage& logged);

  void request(uint32_t request, const nQVDRV100::iControlParameterBlock* input,
               const nQVDRV100::iControlParameterBlock* output);
  // A hook's status, with where it was raised when it was.
  void status(const nQVDIAG100::tStatus2& status);
  // A bare status code.
  void status(int32_t code);
  void trace(const char* component, uint32_t line, const char* file, const char* message);
  void versions(const char* current, const char* oldest, int32_t status);

 private:
  // One line, flushed: what is printed is never held back.
  void write(const std::string& line);

  std::ostream& _out;
  bool _writesJson;
};

}  // namespace nQVHost
