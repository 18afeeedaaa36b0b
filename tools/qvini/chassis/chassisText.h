// What a chassis gets from a file, in the few words of one line of text,
// for qvini chassis and qvini diff. `place` stands before each line number
// of the file: "line " for one file, "OLD:" or "NEW:" for one of two.
#pragma once
#include <string>

#include "tools/qvini/chassis/fileChassis.h"

namespace nQVIni {

// "sends "PCI::4::0::0" (line 21)", or "records -50207: " and why, with
// the first near miss check names for the chassis.
std::string outcomeWords(const tChassisEntry& entry, const std::string& place);
// "records -50204: " and why the loader refused the file, as every
// chassis of a file with the load's `result` records it.
std::string refusedWords(int32_t result);
// The AddressInfo value that Windows' profile functions read for the
// entry's chassis, and its line.
std::string profileWords(const tChassisEntry& entry, const std::string& place);

}  // namespace nQVIni
