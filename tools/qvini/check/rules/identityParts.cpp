/*
 * Appends parts to an identity, each after a NUL, so that 1 then 23 differs from 12 then 3; a null
 * text adds that NUL alone.
 */
#include "tools/qvini/check/rules/identityParts.h"

namespace nQVIni {

void addIdentityText(std::string& identity, const tTextField& field) {
  identity += '\0';
  if (!field.text) return;
  identity.append(field.text, excerptLength(field.text, field.shown));
  identity += '\0';
  identity += std::to_string(field.length);
}

void addIdentityNumber(std::string& identity, uint32_t number) {
  identity += '\0';
  identity += std::to_string(number);
}

}  // namespace nQVIni
