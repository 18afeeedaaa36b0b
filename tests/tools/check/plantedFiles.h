// Bring-up mistakes planted one to a file, each with the chassis it is
// about and what initializing that chassis does with the file, and quiet
// controls beside them: the tests of check against the harness and of the
// chassis that check and the server name share them.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace nQVTest {

// What initializing a chassis that records its error shows.
extern const std::string kRecords;
// "sends TEXT" with the bytes the request carries.
std::string sends(const std::string& address);

struct tPlanted {
  const char* name;
  std::string text;
  uint32_t chassis;
  // "sends TEXT" with the bytes the request carries, or kRecords.
  std::string outcome;
  // The finding that names the chassis; none for a quiet control.
  const char* kind = nullptr;
  int line = 0;
  // What the harness does once fix --bring-up has run; empty: not asked.
  std::string broughtUp = std::string();
};
inline void PrintTo(const tPlanted& planted, std::ostream* out) { *out << planted.name; }

const std::vector<tPlanted>& plantedFiles();

}  // namespace nQVTest
