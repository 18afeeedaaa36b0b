// What a finding is, apart from where it stands, for the SARIF log's
// fingerprints: code scanning takes a result whose fingerprint it knows for
// the same result, so the identity must not move with unrelated lines (a
// position in one of the account's stores does), and it is bounded, so
// that many findings in a section of a long name cost little each.
#include <string>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/rules/identityParts.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

}  // namespace

std::string tCheckAccount::identity(const tFinding& finding) const {
  std::string identity = findingKind(finding.kind).name;
  addIdentityText(identity, sectionOf(finding));
  addIdentityText(identity, tagOf(finding));
  if (const iRule* rule = ruleOf(finding.kind)) {
    rule->addIdentity(_shared, finding, identity);
    return identity;
  }
  switch (finding.kind) {
    case tId::kBadLine:
      addIdentityText(identity, fieldOf(_shared.excerpts[finding.detail]));
      addIdentityNumber(identity, finding.more);  // why the line is bad
      break;
    case tId::kNulByte:
      addIdentityText(identity, fieldOf(_shared.excerpts[finding.detail]));
      break;
    case tId::kNoAddress:
    case tId::kMissingSlot1:
    case tId::kNearMissTag:
    case tId::kBrokenRun:
      addIdentityNumber(identity, finding.detail);  // the chassis, or none
      break;
    case tId::kStrayBom: {
      const tStrayBom& bom = _strayBoms[finding.detail];
      if (bom.name != kNoDetail) addIdentityText(identity, fieldOf(_shared.excerpts[bom.name]));
      addIdentityNumber(identity, static_cast<uint32_t>(bom.lineClass));
      break;
    }
    default:
      // The kind, section and tag say it all; the rest of what the finding
      // holds are counts and positions that follow the file's lines.
      break;
  }
  return identity;
}

}  // namespace nQVIni
