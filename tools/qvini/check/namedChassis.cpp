#include <cstdint>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/nearMiss.h"

namespace nQVIni {

bool tCheckAccount::namedChassis(const tFinding& finding, uint32_t& chassis) const {
  if (const iRule* rule = ruleOf(finding.kind))
    return rule->namedChassis(_shared, finding, chassis);
  switch (finding.kind) {
    // Findings that keep the chassis number itself.
    case tFindingId::kNoAddress:
    case tFindingId::kNearMissTag:
    case tFindingId::kMissingSlot1:
      chassis = finding.detail;
      return true;
    // Mistakes of editing and merging, where they cost a chassis.
    case tFindingId::kCommentedHeader:
    case tFindingId::kJoinedHeader:
    case tFindingId::kRunOrder:
      chassis = finding.detail;
      return finding.detail != kNoDetail;
    default:
      return false;
  }
}

}  // namespace nQVIni
