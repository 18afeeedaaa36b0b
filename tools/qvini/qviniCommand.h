// The qvini command: loads a system description file with the INI library,
// as the chassis component does, and shows what the library made of it.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ini/iniDocument.h"

namespace nQvini {

constexpr int exitSuccess = 0;
constexpr int exitLoadFailed = 1;
constexpr int exitUsage = 2;
constexpr int exitNotFound = 3;

// The cause of a load's result code in words; empty for 0.
std::string errorText(int32_t result);

// The document as dump prints it: result, firstBadLine, lastItemLine, path,
// lastWriteTime and the sections with their items in list order; "error"
// follows "result" when the load failed.
nlohmann::ordered_json documentJson(const tIniDocument* document, int32_t result);

// Runs the command line after the program name; gives the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace nQvini
