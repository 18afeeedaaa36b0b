// The pieces of a finding's identity (tCheckAccount::identity), for the
// rules that add to it.
#pragma once
#include <cstdint>
#include <string>

#include "tools/qvini/check/finding.h"

namespace nQVIni {

// The first bytes of a text and its length: two texts that differ only
// past the first bytes are told apart by the occurrence count instead.
void addIdentityText(std::string& identity, const tTextField& field);
void addIdentityNumber(std::string& identity, uint32_t number);

}  // namespace nQVIni
