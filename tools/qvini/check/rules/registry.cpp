#include "tools/qvini/check/rules/registry.h"

namespace nQVIni {

// Each rule file gives its rule.
std::unique_ptr<iRule> makeDroppedItemRule();
std::unique_ptr<iRule> makeMergedSectionRule();
std::unique_ptr<iRule> makeKeptQuotesRule();
std::unique_ptr<iRule> makeLineEndsRule();
std::unique_ptr<iRule> makeConflictMarkerRule();
std::unique_ptr<iRule> makeChassisAddressRule();
std::unique_ptr<iRule> makeUnreadSectionRule();
std::unique_ptr<iRule> makeHeaderBracketRule();

std::vector<std::unique_ptr<iRule>> makeRules() {
  using tMake = std::unique_ptr<iRule> (*)();
  // One a line, in the order they finish: those that tell what a chassis
  // makes of its section come once the outcomes are known, and the
  // sections no chassis reads last.
  static const tMake kRules[] = {
      makeDroppedItemRule,     // load only
      makeMergedSectionRule,   // load only
      makeKeptQuotesRule,      // load only
      makeLineEndsRule,        // the line table only
      makeConflictMarkerRule,  // the section each chassis reads
      makeChassisAddressRule,  // the chassis outcomes
      makeHeaderBracketRule,   // the section each chassis reads
      makeUnreadSectionRule,   // the sections no chassis reads
  };
  std::vector<std::unique_ptr<iRule>> rules;
  rules.reserve(sizeof kRules / sizeof kRules[0]);
  for (const tMake make : kRules) rules.push_back(make());
  return rules;
}

}  // namespace nQVIni
