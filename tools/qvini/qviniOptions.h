// qvini's command line: the command, the document's settings before the load,
// and the files (with SECTION and TAG for get).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ini/ini.h"

namespace nQVIni {

struct tQviniOptions {
  std::string command;
  uint32_t flags = iniDefaultFlags;
  bool noMerge = false;
  bool caseSensitive = false;
  bool writesJson = false;        // check: one JSON object per line
  bool writesSarif = false;       // check: one SARIF log
  bool quiet = false;             // check: notes counted, not printed
  uint64_t refuseAllocation = 0;  // the library's heap request to refuse, 0 for none
  bool helpAsked = false;
  std::vector<std::string> positional;
};

// The command is arguments[0]; the rest are its options and operands. False
// with a message when the arguments are not understood.
bool parseOptions(const std::vector<std::string>& arguments, tQviniOptions& options,
                  std::string& problem);

}  // namespace nQVIni
