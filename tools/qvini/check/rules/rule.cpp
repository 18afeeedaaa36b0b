#include "tools/qvini/check/rules/rule.h"

#include <utility>

namespace nQVIni {

void iRule::onSection(tRuleContext&, int32_t, const char*, const tIniSection*, int32_t, int32_t) {}

void iRule::onDropped(tRuleContext&, int32_t, const tIniSection*, const char*) {}

void iRule::onLineTable(tRuleContext&, const nFix::tLineTable&, std::string_view) {}

void iRule::finish(tRuleContext&, const tIniDocument&) {}

tTextField iRule::tagOf(const tRuleContext&, const tFinding& finding) const {
  return fieldOf(finding.item ? finding.item->tag : nullptr);
}

void iRule::addIdentity(const tRuleContext&, const tFinding&, std::string&) const {}

bool iRule::namedChassis(const tRuleContext&, const tFinding&, uint32_t&) const { return false; }

void iRule::offerFixes(const tFixContext&, const tFinding&, nFix::tFixTier,
                       std::vector<nFix::tDocumentFix>&) const {}

void tFixContext::add(std::vector<nFix::tDocumentFix>& fixes, tFindingId kind, nFix::tEditSet edits,
                      std::string title) {
  if (edits.empty()) return;
  const size_t at = edits.firstByte();
  fixes.push_back({kind, std::move(edits), std::move(title), 0, at});
}

}  // namespace nQVIni
