#include "tools/qvini/check/rules/registry.h"

namespace nQVIni {

// Each rule file gives its rule.
std::unique_ptr<iRule> makeDroppedItemRule();
std::unique_ptr<iRule> makeMergedSectionRule();
std::unique_ptr<iRule> makeLineEndsRule();
std::unique_ptr<iRule> makeConflictMarkerRule();
std::unique_ptr<iRule> makeChassisAddressRule();
std::unique_ptr<iRule> makeUnreadSectionRule();

std::vector<std::unique_ptr<iRule>> makeRules() {
  using tMake = std::unique_ptr<iRule> (*)();
  static const tMake kRules[] = {
      makeDroppedItemRule,    makeMergedSectionRule,  makeLineEndsRule,
      makeConflictMarkerRule, makeChassisAddressRule, makeUnreadSectionRule,
  };
  std::vector<std::unique_ptr<iRule>> rules;
  rules.reserve(sizeof kRules / sizeof kRules[0]);
  for (const tMake make : kRules) rules.push_back(make());
  return rules;
}

}  // namespace nQVIni
