// The patterns that a qvini.ini gives file names by: '*' for any bytes and
// '?' for one, neither of them across a '/', letters in any case, as the
// system file's own name is matched.
#pragma once
#include <string>

namespace nQVIni {
namespace nSelection {

bool matchesPattern(const std::string& pattern, const std::string& text);

}  // namespace nSelection
}  // namespace nQVIni
